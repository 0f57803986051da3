/*
 * Checks the bundle's resource look-up and the microphone models that MicrophoneBox holds: their
 * names, grid, polar patterns, levels and proximity filters. The box is one shared, counted
 * object: Instance() takes a reference and free() gives it back, and the last free() destroys it.
 * Each test therefore pairs its calls, because the final test expects exact counts that a leftover
 * reference would raise.
 */
#include "core/BundleLocation.h"
#include "core/MicrophoneBox.h"
#include "core/ParameterTable.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The pattern graph's grid: point i at PixelToFrequency(4 i).
double gridFrequency(int i)
{
    // Logarithmic from 20 Hz over 580 pixels: i = 0 gives 20 Hz and i = 145 gives 20 * 1000 =
    // 20000 Hz, hence the 146 points per curve.
    return 20.0 * std::pow(10.0, 4.0 * i / 580.0 * std::log10(1000.0));
}

} // namespace

TEST(ShippedData, BundleIsFoundThroughTheLibraryThatHoldsTheCore)
{
    CFBundleRef bundle = GetPluginBundle();
    ASSERT_NE(bundle, nullptr);
    CFStringRef name = CFStringCreateWithCString(nullptr, "PatternXML.xml", kCFStringEncodingUTF8);
    // The name already carries its extension, so the type stays null. The URL comes from a Copy
    // function and must be released here, like the name and the bundle.
    CFURLRef url = CFBundleCopyResourceURL(bundle, name, nullptr, nullptr);
    ASSERT_NE(url, nullptr);
    UInt8 path[1024];
    // The second argument resolves the URL against its base, which gives the absolute path
    // compared below.
    ASSERT_TRUE(CFURLGetFileSystemRepresentation(url, true, path, sizeof path));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(path)),
              TESSAVINE_TEST_BUNDLE "/Contents/Resources/PatternXML.xml");
    CFRelease(url);
    CFRelease(name);
    CFRelease(bundle);
}

TEST(ShippedData, HoldsTwoModelsPerSelectorOnThePatternGraphGrid)
{
    MicrophoneBox* box = MicrophoneBox::Instance();
    ASSERT_EQ(box->omniMicrophones->size(), 2u);
    ASSERT_EQ(box->eightMicrophones->size(), 2u);
    EXPECT_STREQ(box->getMicrophone(kMicOmniType, 0)->getName(), "Omni Small");
    EXPECT_STREQ(box->getMicrophone(kMicOmniType, 1)->getName(), "Omni Large");
    EXPECT_STREQ(box->getMicrophone(kMicEightType, 0)->getName(), "KRT 8");
    EXPECT_STREQ(box->getMicrophone(kMicEightType, 1)->getName(), "KRT 4C");

    const Microphone* reference = box->getMicrophone(kMicOmniType, 0);
    for (const std::vector<Microphone*>* list : {box->omniMicrophones, box->eightMicrophones}) {
        for (const Microphone* mic : *list) {
            SCOPED_TRACE(mic->getName());
            // Both sizes are asserted, not just expected, because the loop below indexes all 146
            // points of each curve.
            ASSERT_EQ(mic->freeField->size(), 146u);
            ASSERT_EQ(mic->diffuseField->size(), 146u);
            for (int i = 0; i < 146; ++i) {
                EXPECT_NEAR((*mic->freeField)[i].frequency, gridFrequency(i), 6e-4) << i;
                // The response plot compares the two models' frequencies exactly.
                EXPECT_EQ((*mic->freeField)[i].frequency, (*reference->freeField)[i].frequency);
                EXPECT_EQ((*mic->diffuseField)[i].frequency, (*mic->freeField)[i].frequency);
            }
            // 72 points around the circle are 5 degrees apart, so index 18 is the side (90
            // degrees) and index 36 the rear (180 degrees).
            EXPECT_EQ(mic->polar100Hz->size(), 72u);
            EXPECT_EQ(mic->polar1000Hz->size(), 72u);
            EXPECT_EQ(mic->polar10000Hz->size(), 72u);
        }
    }
    box->free();
}

TEST(ShippedData, ModelsBehaveAsTheirPhysicsSays)
{
    MicrophoneBox* box = MicrophoneBox::Instance();
    const Microphone* omni = box->getMicrophone(kMicOmniType, 0);
    const Microphone* eight = box->getMicrophone(kMicEightType, 0);
    const Microphone* cardioid = box->getMicrophone(kMicEightType, 1);
    const int at1kHz = 82; // PixelToFrequency(328) = 994 Hz

    // Omni: round at 100 Hz, diffuse field level with the free field at 1 kHz.
    for (double v : *omni->polar100Hz)
        EXPECT_NEAR(v, 1.0, 1e-3);
    EXPECT_NEAR((*omni->diffuseField)[at1kHz].value, 0.0, 0.2);
    // Figure-eight: rear lobe in opposite polarity, diffuse field 1/3 of the power (-4.77 dB).
    EXPECT_NEAR((*eight->polar1000Hz)[36], -1.0, 1e-3);
    EXPECT_NEAR((*eight->polar1000Hz)[18], 0.0, 1e-3);
    EXPECT_NEAR((*eight->diffuseField)[at1kHz].value, -4.77, 0.05);
    // Cardioid: half at the side, nothing behind, the same diffuse level as the figure-eight.
    EXPECT_NEAR((*cardioid->polar1000Hz)[18], 0.5, 1e-3);
    EXPECT_NEAR((*cardioid->polar1000Hz)[36], 0.0, 1e-3);
    // A cardioid's power (1 + cos a)^2 / 4 averages (1 + 1/3) / 4 = 1/3 over the sphere, and 10
    // log10(1/3) = -4.77 dB.
    EXPECT_NEAR((*cardioid->diffuseField)[at1kHz].value, -4.77, 0.05);

    // Proximity filters under the models' exact names: the shelf's boost in the bass (1 + b:
    // +8.0 dB and +2.92 dB at 0 Hz), nothing at the top.
    struct FilterCase
    {
        const char* name;
        double bassDb;
    };
    for (const FilterCase& c : {FilterCase{"KRT 8", 8.0}, FilterCase{"KRT 4C", 2.92}}) {
        const std::vector<double>* filter = box->getFilter(c.name);
        ASSERT_NE(filter, nullptr) << c.name;
        ASSERT_EQ(filter->size(), 146u) << c.name;
        // The case states the shelf's limit at 0 Hz, which the first point need not quite reach,
        // so the tolerance is wider than at the top.
        EXPECT_NEAR(filter->front(), c.bassDb, 0.15) << c.name;
        EXPECT_NEAR(filter->back(), 0.0, 0.01) << c.name;
        // The boost may only fall or stay level from one point to the next; equal neighbours pass.
        for (std::size_t i = 1; i < filter->size(); ++i)
            EXPECT_LE((*filter)[i], (*filter)[i - 1]) << c.name << " point " << i;
    }
    // Names match with their case, and a model without a proximity filter yields null.
    EXPECT_EQ(box->getFilter("krt 8"), nullptr);
    EXPECT_EQ(box->getFilter("Omni Small"), nullptr);
    box->free();
}

TEST(ShippedData, GetMicrophoneClampsTheIndex)
{
    MicrophoneBox* box = MicrophoneBox::Instance();
    struct Case
    {
        int list;
        int index;
        const char* expected;
    };
    // List 6 selects the omni models; the other selectors tried here, 7, 9 and 0, all reach the
    // figure-eight list. The index is held within 0 to 1, so 5 becomes 1 and -7 becomes 0.
    const Case cases[] = {
        {6, 5, "Omni Large"}, {6, 2, "Omni Large"}, {6, -1, "Omni Small"}, {7, -7, "KRT 8"},
        {7, 1, "KRT 4C"},     {9, 0, "KRT 8"},      {0, 9, "KRT 4C"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(box->getMicrophone(c.list, c.index)->getName(), c.expected)
            << c.list << ", " << c.index;
    box->free();
}

TEST(ShippedData, LastFreeDestroysTheBoxAndTheNextInstanceLoadsAgain)
{
    MicrophoneBox* first = MicrophoneBox::Instance();
    MicrophoneBox* second = MicrophoneBox::Instance();
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->refCount, 2);
    first->free();
    second->free();
    // The second free() brought the count to 0, so both pointers are dead from here on and only
    // the static member may be looked at.
    EXPECT_EQ(MicrophoneBox::instance, nullptr);

    // The new box may get the old address, so the test checks its count and contents instead of
    // comparing pointers.
    MicrophoneBox* again = MicrophoneBox::Instance();
    EXPECT_EQ(again->refCount, 1);
    EXPECT_EQ(again->omniMicrophones->size(), 2u);
    EXPECT_NE(again->getFilter("KRT 8"), nullptr);
    again->free();
}
