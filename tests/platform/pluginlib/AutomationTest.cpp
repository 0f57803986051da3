// Edits and host changes with and without the host's token task.
#include "FakeHost.h"
#include "ToyPlugIn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace toy {
namespace {

using Calls = std::vector<std::string>;

TEST(Automation, WithoutTheTokenTaskEverythingHappensAtOnce)
{
    FakeHost host;
    PlugInInstance* instance = host.instantiate(false);

    // An edit starts in the plug-in's process and a host change in the routine table, yet without
    // the token task both run the algorithm and then the graphics before returning.
    ASSERT_EQ(toy().lastProcess->SetControlValue(2, 500), 0); // an edit
    EXPECT_EQ(toy().calls, (Calls{"algorithm 2", "graphic 2 500"}));
    ASSERT_EQ(host.table().setControlValue(instance, 1, -7), 0); // a host change
    EXPECT_EQ(toy().calls, (Calls{"algorithm 2", "graphic 2 500", "algorithm 1", "graphic 1 -7"}));
    EXPECT_EQ(host.value(2), 500);
    EXPECT_EQ(host.value(1), -7);

    // Nothing went to the host, and idle finds no tokens.
    EXPECT_EQ(toy().lastProcess->TouchControl(2), 0);
    // The toy has four controls, so 9 is out of range, but without the token task the call answers
    // 0 without checking that.
    EXPECT_EQ(toy().lastProcess->ReleaseControl(9), 0);
    EXPECT_TRUE(host.calls.empty());
    toy().calls.clear();
    ASSERT_EQ(host.table().idle(instance), 0);
    EXPECT_TRUE(toy().calls.empty());
}

TEST(Automation, AnImmediateAnswerArrivesInsideTheEditAndReachesGraphicsAtIdle)
{
    FakeHost host;
    PlugInInstance* instance = host.instantiate(true, FakeHost::Answer::immediately);

    ASSERT_EQ(toy().lastProcess->SetControlValue(2, 500), 0);
    EXPECT_EQ(host.calls, (Calls{"touch 2", "request 2 500", "release 2"}));
    // The host answered while SetControlValue was still running, so the algorithm has its value.
    // The graphics call is held back as a token until idle.
    EXPECT_EQ(toy().calls, Calls{"algorithm 2"});
    EXPECT_EQ(host.value(2), 500);

    ASSERT_EQ(host.table().idle(instance), 0);
    EXPECT_EQ(toy().calls, (Calls{"algorithm 2", "graphic 2 500"}));
    ASSERT_EQ(host.table().idle(instance), 0);
    EXPECT_EQ(toy().calls.size(), 2u); // the token was taken once
}

TEST(Automation, ADeferredAnswerChangesNothingUntilTheHostSendsIt)
{
    FakeHost host;
    PlugInInstance* instance = host.instantiate(true, FakeHost::Answer::later);

    ASSERT_EQ(toy().lastProcess->SetControlValue(2, 500), 0);
    EXPECT_EQ(host.calls, (Calls{"touch 2", "request 2 500", "release 2"}));
    EXPECT_TRUE(toy().calls.empty());
    // Still the default: a request alone stores nothing, and only the host's answer moves the
    // control.
    EXPECT_EQ(host.value(2), 0);

    host.answerPending();
    EXPECT_EQ(toy().calls, Calls{"algorithm 2"});
    EXPECT_EQ(host.value(2), 500);
    ASSERT_EQ(host.table().idle(instance), 0);
    EXPECT_EQ(toy().calls, (Calls{"algorithm 2", "graphic 2 500"}));
}

TEST(Automation, HostChangesQueueOneTokenEachInOrder)
{
    FakeHost host;
    PlugInInstance* instance = host.instantiate(true);
    ASSERT_EQ(host.table().setControlValue(instance, 1, 10), 0);
    // A second change to the same control before idle does not replace the first; graphics later
    // sees 10 and then 20.
    ASSERT_EQ(host.table().setControlValue(instance, 1, 20), 0);
    ASSERT_EQ(host.table().setControlValue(instance, 4, 2), 0);
    // The algorithm runs inside each host change, so all three calls come before the first
    // graphics call.
    EXPECT_EQ(toy().calls, (Calls{"algorithm 1", "algorithm 1", "algorithm 4"}));
    ASSERT_EQ(host.table().idle(instance), 0);
    EXPECT_EQ(toy().calls, (Calls{"algorithm 1", "algorithm 1", "algorithm 4", "graphic 1 10",
                                  "graphic 1 20", "graphic 4 2"}));
}

TEST(Automation, TheHostsRefusalIsTheEditsAnswerAndTheGestureStillEnds)
{
    FakeHost host;
    host.instantiate(true, FakeHost::Answer::later);
    host.hostStatus = -5;
    // The status -5 passes through unchanged, and the release is still sent, so the host is not
    // left with a control it believes is being held.
    EXPECT_EQ(toy().lastProcess->SetControlValue(3, 1), -5);
    EXPECT_EQ(host.calls, (Calls{"touch 3", "request 3 1", "release 3"}));

    host.hostStatus = 0;
    host.calls.clear();
    EXPECT_EQ(toy().lastProcess->TouchControl(3), 0);
    EXPECT_EQ(toy().lastProcess->ReleaseControl(3), 0);
    // Index 5 is one past the last control. It is refused before the host hears of it, so the
    // host's list holds only the calls for control 3.
    EXPECT_EQ(toy().lastProcess->TouchControl(5), kPlugInInvalidIndex);
    EXPECT_EQ(host.calls, (Calls{"touch 3", "release 3"}));
}

} // namespace
} // namespace toy
