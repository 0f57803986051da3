// The group's and type's identity and capability answers, through the routine table.
#include "FakeHost.h"
#include "ToyPlugIn.h"

#include "pluginlib/CDAEError.h"
#include "pluginlib/CProcessGroup.h"

#include <gtest/gtest.h>

#include <string>

namespace toy {
namespace {

TEST(Identity, GroupAndTypeAreReportedAsDefined)
{
    FakeHost host;
    PlugInGroupInfo group{};
    ASSERT_EQ(host.table().getGroupInfo(&group), 0);
    EXPECT_STREQ(group.manufacturerNames, "Toy Company\ntoyco\n");
    EXPECT_EQ(group.manufacturerID, manufacturerID);
    EXPECT_STREQ(group.plugInNames, "Toy Effect");
    EXPECT_EQ(group.version, 7);
    EXPECT_EQ(group.typeCount, 1);

    PlugInTypeInfo type{};
    ASSERT_EQ(host.table().getTypeInfo(0, &type), 0);
    EXPECT_EQ(type.typeID, typeID);
    EXPECT_EQ(type.productID, productID);
    EXPECT_STREQ(type.typeNames, "Toy Effect");
    EXPECT_STREQ(type.pageTableName, "ToyPageTables");
    // The formats are the three arguments the toy gives DefineStemFormats (3, 1, 0); the library
    // derives the 4 inputs and 2 outputs below from them.
    EXPECT_EQ(type.inputFormat, 3);
    EXPECT_EQ(type.outputFormat, 1);
    EXPECT_EQ(type.sideChainFormat, 0);
    EXPECT_EQ(type.numInputs, 4);
    EXPECT_EQ(type.numOutputs, 2);

    // The toy adds a single type, so 1 is the first index past the end.
    EXPECT_EQ(host.table().getTypeInfo(1, &type), kPlugInInvalidIndex);
    EXPECT_EQ(host.table().getTypeInfo(-1, &type), kPlugInInvalidIndex);
    EXPECT_EQ(host.table().getGroupInfo(nullptr), kPlugInBadArgument);
}

TEST(Identity, GestaltAnswers)
{
    FakeHost host;
    struct Case
    {
        int32_t scope;
        int32_t selector;
        int32_t answer;
    };
    // Selector 14 is added by the group's constructor, 48 and 61 by CreateEffectTypes. Asking the
    // type for 14 gives 0, so the group's own answers do not leak into the type's.
    const Case cases[] = {
        {kPlugInGestaltGroup, 14, 1},                             // the group's own
        {kPlugInGestaltGroup, 48, 1},                             // asked of the type
        {kPlugInGestaltGroup, 99, 0}, {kPlugInGestaltType, 7, 1}, // RTAS
        {kPlugInGestaltType, 29, 1},                              // stem formats defined
        {kPlugInGestaltType, 48, 1},  {kPlugInGestaltType, 61, 1},
        {kPlugInGestaltType, 21, 0}, // the RTAS type's third argument
        {kPlugInGestaltType, 32, 6}, // sample-rate support
        {kPlugInGestaltType, 14, 0},  {kPlugInGestaltType, 99, 0},
    };
    for (const Case& c : cases) {
        // Starts at -1 so that an unsupported selector must actually write its 0 and not just
        // leave the variable alone.
        int32_t answer = -1;
        ASSERT_EQ(host.table().getGestalt(c.scope, 0, c.selector, &answer), 0);
        EXPECT_EQ(answer, c.answer) << "scope " << c.scope << " selector " << c.selector;
    }
    int32_t answer = 0;
    // A scope the library does not know is a bad argument, while a known scope with a type index
    // past the end is an invalid index.
    EXPECT_EQ(host.table().getGestalt(2, 0, 14, &answer), kPlugInBadArgument);
    EXPECT_EQ(host.table().getGestalt(kPlugInGestaltType, 3, 7, &answer), kPlugInInvalidIndex);
}

TEST(Identity, UnknownStemFormatsThrow)
{
    const int32_t formats[][3] = {{2, 1, 0}, {3, 0, 0}, {1, 1, 1}};
    for (const auto& f : formats) {
        // A new type for each row, so one refused definition cannot affect the next.
        CEffectTypeRTAS type(typeID, productID, 0);
        try {
            type.DefineStemFormats(f[0], f[1], f[2]);
            ADD_FAILURE() << f[0] << " " << f[1] << " " << f[2] << " accepted";
        } catch (const CDAEError& e) {
            EXPECT_EQ(e.code(), kPlugInNotSupported);
        }
        // The throw must come before anything is stored: selector 29, which answers 1 once stem
        // formats are defined, still gives 0.
        EXPECT_EQ(type.answerGestalt(29), 0);
        EXPECT_EQ(type.numInputs(), 0);
    }
}

TEST(Identity, NothingIsServedWithoutAnInitialisedGroup)
{
    // No FakeHost here, because its constructor would install an initialised group.
    const PlugInRoutineTable& table = *pluginlibRoutineTable();
    EXPECT_EQ(table.structSize, sizeof(PlugInRoutineTable));
    EXPECT_EQ(table.version, PLUGINLIB_ROUTINE_TABLE_VERSION);
    PlugInGroupInfo info{};
    ASSERT_EQ(gProcessGroup, nullptr);
    EXPECT_EQ(table.getGroupInfo(&info), kPlugInNoProcessGroup);

    // A group whose initialisation failed stays set, but is not served.
    resetToy();
    // Set after resetToy, which would wipe it, and before Initialize, which runs
    // CreateEffectTypes.
    toy().failure = Record::Failure::typesFail;
    Group group;
    gProcessGroup = &group;
    try {
        group.Initialize();
        ADD_FAILURE() << "a failed CreateEffectTypes must throw";
    } catch (const CDAEError& e) {
        // The status CreateEffectTypes returned comes out as the error's code.
        EXPECT_EQ(e.code(), -7053);
    }
    EXPECT_EQ(table.getGroupInfo(&info), kPlugInNoProcessGroup);
    // The group lives on this test's stack, so the global must let go of it before the test ends.
    gProcessGroup = nullptr;
}

} // namespace
} // namespace toy
