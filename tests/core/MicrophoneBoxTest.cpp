#include "core/MicrophoneBox.h"

#include <gtest/gtest.h>

// This test program is not inside a bundle, so its box is empty: the state every holder must
// cope with. The shipped data, read through a real bundle, is tested in bundle/.

TEST(MicrophoneBox, HoldersShareOneBoxUntilTheLastFree)
{
    ASSERT_EQ(MicrophoneBox::instance, nullptr);
    MicrophoneBox* first = MicrophoneBox::Instance();
    MicrophoneBox* second = MicrophoneBox::Instance();
    EXPECT_EQ(first, second);
    EXPECT_EQ(MicrophoneBox::instance, first);
    EXPECT_EQ(first->refCount, 2);

    first->free();
    EXPECT_EQ(MicrophoneBox::instance, second);
    EXPECT_EQ(second->refCount, 1);
    second->free();
    EXPECT_EQ(MicrophoneBox::instance, nullptr);

    MicrophoneBox* again = MicrophoneBox::Instance();
    EXPECT_EQ(MicrophoneBox::instance, again);
    EXPECT_EQ(again->refCount, 1);
    again->free();
    EXPECT_EQ(MicrophoneBox::instance, nullptr);
}

TEST(MicrophoneBox, EmptyBoxAnswersNull)
{
    MicrophoneBox* box = MicrophoneBox::Instance();
    EXPECT_TRUE(box->omniMicrophones->empty());
    EXPECT_TRUE(box->eightMicrophones->empty());
    for (int list : {6, 7, 9, -1})
        for (int index : {0, 3, -1})
            EXPECT_EQ(box->getMicrophone(list, index), nullptr) << list << ", " << index;
    EXPECT_EQ(box->getFilter("KRT 8"), nullptr);
    EXPECT_EQ(box->getFilter(""), nullptr);
    box->free();
}
