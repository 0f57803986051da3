#pragma once

#include "core/MicrophoneBox.h"

// One holder's reference to the shared microphone data: taken when made, released when
// destroyed, so a holder whose construction fails later still lets its reference go.
// [main thread] construction and destruction (MicrophoneBox::Instance and free take no lock).
class MicrophoneBoxReference
{
public:
    MicrophoneBoxReference() : box(MicrophoneBox::Instance()) {}
    ~MicrophoneBoxReference() { box->free(); }
    MicrophoneBoxReference(const MicrophoneBoxReference&) = delete;
    MicrophoneBoxReference& operator=(const MicrophoneBoxReference&) = delete;

    MicrophoneBox* operator->() const { return box; }

private:
    MicrophoneBox* box;
};
