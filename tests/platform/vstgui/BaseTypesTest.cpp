/*
 * Checks two foundations: rectangle arithmetic, where each call that changes a rectangle works on
 * a fresh copy of one constant so that results stay independent, and reference counting, where a
 * destructor writes to a flag outside the object, so deletion can be seen without touching freed
 * memory.
 */
#include <vstgui/CBaseObject.h>
#include <vstgui/CGeometry.h>

#include <gtest/gtest.h>

using namespace VSTGUI;

TEST(CRect, HitTestsAreHalfOpenAndGeometryKeepsSizes)
{
    const CRect r(90, 90, 122, 122);
    EXPECT_EQ(r.getCenter(), CPoint(106, 106));
    EXPECT_TRUE(r.pointInside(CPoint(90, 90)));
    EXPECT_FALSE(r.pointInside(CPoint(122, 100)));
    EXPECT_FALSE(r.pointInside(CPoint(100, 122)));

    CRect grown = r;
    grown.inset(-10, -10);
    EXPECT_EQ(grown, CRect(80, 80, 132, 132));
    CRect moved = r;
    moved.moveTo(CPoint(8.5, 292));
    EXPECT_EQ(moved, CRect(8.5, 292, 40.5, 324));
    CRect sized = r;
    sized.setHeight(17.5).setWidth(52);
    EXPECT_EQ(sized, CRect(90, 90, 142, 107.5));

    CRect cut = r;
    // The cut takes the larger left and top and the smaller right and bottom: 100, 90, 122, 95.
    cut.bound(CRect(100, 0, 200, 95));
    EXPECT_EQ(cut, CRect(100, 90, 122, 95));
    EXPECT_TRUE(r.rectOverlap(CRect(121, 121, 130, 130)));
    EXPECT_FALSE(r.rectOverlap(CRect(122, 90, 130, 130))); // touching edges share no area
    CRect apart = r;
    EXPECT_TRUE(apart.bound(CRect(0, 0, 10, 10)).isEmpty());
}

namespace {

struct Tracked : CBaseObject
{
    explicit Tracked(bool* gone) : gone(gone) {}
    ~Tracked() override { *gone = true; }
    bool* gone;
};

} // namespace

TEST(CBaseObject, ForgetDeletesAtTheLastReferenceAndCopiesCountAlone)
{
    bool gone = false;
    auto* t = new Tracked(&gone);
    EXPECT_EQ(t->getNbReference(), 1);
    t->remember();
    bool copyGone = false;
    // The copy takes over the gone pointer as well, so it is redirected before either object is
    // deleted; otherwise both would report to one flag.
    auto* copy = new Tracked(*t);
    copy->gone = &copyGone;
    EXPECT_EQ(copy->getNbReference(), 1);
    t->forget();
    EXPECT_FALSE(gone);
    t->forget();
    EXPECT_TRUE(gone);
    EXPECT_FALSE(copyGone);
    copy->forget();
    EXPECT_TRUE(copyGone);
    EXPECT_TRUE(CBaseObject().isTypeOf("CBaseObject"));
    EXPECT_FALSE(CBaseObject().isTypeOf("CView"));
}
