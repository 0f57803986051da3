/*
 * Checks how windows, their ports and the current port relate: handles convert both ways without
 * loss, bounds come back in global coordinates, and bad arguments yield paramErr or null. The
 * current port is shared state, so a test that sets it puts the old one back.
 */
#include <carbon/QuickDraw.h>
#include <carbon/Window.h>

#include <gtest/gtest.h>

TEST(QuickDraw, WindowAndPortAreInversePairs)
{
    carbon::Window a(0, 0, 10, 10);
    carbon::Window b(0, 0, 10, 10);
    EXPECT_EQ(GetWindowFromPort(GetWindowPort(a.ref())), a.ref());
    EXPECT_EQ(GetWindowPort(GetWindowFromPort(b.port())), b.port());
    EXPECT_NE(a.port(), b.port());
    EXPECT_EQ(carbon::Window::fromPort(a.port()), &a);
    EXPECT_EQ(carbon::Window::fromRef(b.ref()), &b);
    EXPECT_EQ(GetWindowFromPort(nullptr), nullptr);
    EXPECT_EQ(GetWindowPort(nullptr), nullptr);
}

TEST(QuickDraw, ContentBoundsAreGlobalTopLeftBottomRight)
{
    carbon::Window w(100, 50, 780, 402);
    Rect r;
    ASSERT_EQ(GetWindowBounds(w.ref(), kWindowContentRgn, &r), noErr);
    EXPECT_EQ(r.top, 50);
    EXPECT_EQ(r.left, 100);
    // Bottom is 50 + 402 and right is 100 + 780: the edges lie one past the last pixel, so a
    // difference gives the size directly.
    EXPECT_EQ(r.bottom, 452);
    EXPECT_EQ(r.right, 880);
    EXPECT_EQ(r.bottom - r.top, 402);
}

TEST(QuickDraw, UnknownRegionOrMissingArgumentsAreRefused)
{
    carbon::Window w(0, 0, 10, 10);
    Rect r;
    // A marker value: still 7 after the refused call, it shows that the rectangle was not written.
    r.top = 7;
    EXPECT_EQ(GetWindowBounds(w.ref(), kWindowStructureRgn, &r), paramErr);
    EXPECT_EQ(r.top, 7);
    EXPECT_EQ(GetWindowBounds(nullptr, kWindowContentRgn, &r), paramErr);
    EXPECT_EQ(GetWindowBounds(w.ref(), kWindowContentRgn, nullptr), paramErr);
}

TEST(QuickDraw, CurrentPortIsProcessWideAndNeverDangles)
{
    GrafPtr saved = nullptr;
    GetPort(&saved);
    GrafPtr current = nullptr;
    {
        carbon::Window w(0, 0, 10, 10);
        SetPort(w.port());
        GetPort(&current);
        EXPECT_EQ(current, w.port());
    }
    // The window was destroyed while its port was current, so the port must now read as null.
    GetPort(&current);
    EXPECT_EQ(current, nullptr);
    SetPort(saved);
}
