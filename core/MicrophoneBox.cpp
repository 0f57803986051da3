/*
 * Keeps one heap-allocated store of microphone models and filter curves that its holders share by
 * reference count. The first Instance() call builds it from the bundle's data file, and the free()
 * call that brings the count to 0 deletes it. The loaded models arrive in unique_ptrs and end up
 * as raw pointers in two lists, so from then on the destructor alone deletes them.
 */
#include "core/MicrophoneBox.h"

#include "core/BundleLocation.h"
#include "core/CFOwned.h"
#include "core/MicrophoneFile.h"
#include "core/ParameterTable.h"

#include <cstdlib>
#include <cstring>
#include <new>

Microphone::Microphone(const char* modelName)
    : freeField(nullptr), diffuseField(nullptr), polar100Hz(nullptr), polar1000Hz(nullptr),
      polar10000Hz(nullptr), name(nullptr)
{
    const std::size_t length = std::strlen(modelName);
    // Paired with std::free in the destructor, so it must stay malloc. The extra byte holds the
    // NUL: an empty name takes one byte.
    name = static_cast<char*>(std::malloc(length + 1));
    if (name == nullptr) {
        throw std::bad_alloc();
    }
    std::memcpy(name, modelName, length + 1);
    freeField = new std::vector<FreqPoint>;
    diffuseField = new std::vector<FreqPoint>;
    polar100Hz = new std::vector<double>;
    polar1000Hz = new std::vector<double>;
    polar10000Hz = new std::vector<double>;
}

Microphone::~Microphone()
{
    delete freeField;
    delete diffuseField;
    delete polar100Hz;
    delete polar1000Hz;
    delete polar10000Hz;
    std::free(name);
}

MicrophoneBox* MicrophoneBox::instance = nullptr;

MicrophoneBox* MicrophoneBox::Instance()
{
    if (instance == nullptr) {
        instance = new MicrophoneBox();
    }
    ++instance->refCount;
    return instance;
}

void MicrophoneBox::free()
{
    // Only exactly 0 destroys: surplus calls just drive the count below 0.
    if (--refCount == 0) {
        // The destructor sets instance to null, so the next Instance() loads the file afresh. No
        // member may be touched after this.
        delete this;
    }
}

MicrophoneBox::MicrophoneBox()
    : refCount(0), omniMicrophones(new std::vector<Microphone*>),
      eightMicrophones(new std::vector<Microphone*>)
{
    CFOwned<CFBundleRef> bundle(GetPluginBundle());
    if (!bundle) {
        // Both lists already exist and are empty, so lookups on this box simply return null.
        return;
    }
    MicrophoneData data = readMicrophoneResource(bundle.get());
    // With the room reserved first, push_back cannot throw after release() has given up ownership.
    omniMicrophones->reserve(data.omni.size());
    for (auto& microphone : data.omni) {
        omniMicrophones->push_back(microphone.release());
    }
    eightMicrophones->reserve(data.eight.size());
    for (auto& microphone : data.eight) {
        eightMicrophones->push_back(microphone.release());
    }
    filters = std::move(data.filters);
}

MicrophoneBox::~MicrophoneBox()
{
    instance = nullptr;
    for (Microphone* microphone : *omniMicrophones) {
        delete microphone;
    }
    for (Microphone* microphone : *eightMicrophones) {
        delete microphone;
    }
    delete omniMicrophones;
    delete eightMicrophones;
    filters.clear();
}

Microphone* MicrophoneBox::getMicrophone(int list, int index)
{
    const std::vector<Microphone*>& models =
        list == kMicOmniType ? *omniMicrophones : *eightMicrophones;
    if (models.empty()) {
        return nullptr;
    }
    if (index < 0) {
        return models.front();
    }
    // Negative values must be gone by here: cast to size_t, -1 would become huge and select the
    // last model.
    if (static_cast<std::size_t>(index) >= models.size()) {
        return models.back();
    }
    return models[static_cast<std::size_t>(index)];
}

std::vector<double>* MicrophoneBox::getFilter(std::string name)
{
    auto found = filters.find(name);
    return found == filters.end() ? nullptr : &found->second;
}
