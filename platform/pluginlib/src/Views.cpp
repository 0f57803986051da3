// Stand-in for the view classes of the Digidesign Plug-In Library (not available here).
#include "pluginlib/CPlugInView.h"

#include "pluginlib/CDAEError.h"
#include "pluginlib/Status.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

namespace {

// Keeps a tree of views that share one coordinate space, paints it from the parent down and finds
// the view a mouse press belongs to. Drawing narrows the update rectangle at each level, while hit
// testing walks the children in reverse order. AddView2 makes children through creators that
// AddNewViewProc must have registered first, in one table shared by the whole process.
bool contains(const Rect& r, Point p)
{
    // Right and bottom are exclusive: a view from 10 to 20 holds 10 but not 20, so adjoining views
    // never both claim a point.
    return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom;
}

// Empty (right <= left or bottom <= top) when they do not overlap.
Rect intersection(const Rect& a, const Rect& b)
{
    Rect cut;
    cut.top = std::max(a.top, b.top);
    cut.left = std::max(a.left, b.left);
    cut.bottom = std::min(a.bottom, b.bottom);
    cut.right = std::min(a.right, b.right);
    return cut;
}

bool isEmpty(const Rect& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

int16_t checkedCoordinate(int32_t value)
{
    // Tested before narrowing, because 40000 would wrap to -25536 in 16 bits.
    if (value < 0 || value > INT16_MAX)
        throw CDAEError(kPlugInBadArgument);
    return int16_t(value);
}

std::map<std::string, CCustomView::ViewProc>& viewProcs()
{
    // Built on the first call, so creators can be registered during the static initialisation of
    // other files.
    static std::map<std::string, CCustomView::ViewProc> procs;
    return procs;
}

} // namespace

CPlugInView::CPlugInView() = default;

CPlugInView::~CPlugInView() = default;

void CPlugInView::SetEnable(bool enable)
{
    enabled = enable;
}

void CPlugInView::Draw(Rect* update)
{
    DrawNoFocus(update);
}

// Paints the descendants only; the view it is called on does not draw its own contents here.
void CPlugInView::DrawNoFocus(Rect* update)
{
    const Rect area = update ? *update : frame;
    for (const auto& child : children) {
        Rect cut = intersection(area, child->bounds());
        if (isEmpty(cut))
            continue;
        // A child paints before its own children, so they end up on top of it.
        child->DrawContents(&cut);
        child->DrawNoFocus(&cut);
    }
}

void CPlugInView::DoMouseCommand(EventRecord* event)
{
    if (!event)
        return;
    if (CPlugInView* target = viewAt(event->where))
        target->MouseCommand(event);
}

void CPlugInView::DrawContents(Rect* /*update*/) {}

void CPlugInView::MouseCommand(EventRecord* /*event*/) {}

void CPlugInView::addSubView(std::unique_ptr<CPlugInView> view)
{
    children.push_back(std::move(view));
}

// A disabled view can still yield an enabled child. With none, it answers null and the search goes
// on to the sibling beneath, then the parent. Parts of a child outside its parent's frame cannot
// be hit.
CPlugInView* CPlugInView::viewAt(Point where)
{
    if (!contains(frame, where))
        return nullptr;
    // The view added last lies on top.
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        if (CPlugInView* inner = (*child)->viewAt(where))
            return inner;
    return enabled ? this : nullptr;
}

void CCustomView::AddNewViewProc(const char* keyword, ViewProc creator)
{
    if (!keyword || !creator)
        throw CDAEError(kPlugInBadArgument);
    // A keyword registered again replaces its earlier creator.
    viewProcs()[keyword] = creator;
}

CCustomView::ViewProc CCustomView::viewProcFor(const char* keyword)
{
    if (!keyword)
        return nullptr;
    const auto found = viewProcs().find(keyword);
    return found == viewProcs().end() ? nullptr : found->second;
}

void CNoResourceView::SetSize(int32_t width, int32_t height)
{
    Rect r;
    r.right = checkedCoordinate(width);
    r.bottom = checkedCoordinate(height);
    setBounds(r);
}

CPlugInView* CNoResourceView::AddView2(const char* description, int32_t left, int32_t top,
                                       int32_t width, int32_t height, bool enabled)
{
    if (!description || description[0] != '!')
        return nullptr;
    const char* open = std::strchr(description, '[');
    if (!open)
        return nullptr;
    // "!Knob[3]" gives the keyword "Knob"; what follows the bracket is not read here.
    const std::string keyword(description + 1, open);
    const ViewProc creator = viewProcFor(keyword.c_str());
    if (!creator)
        return nullptr;
    Rect placed;
    // Offsets count from this view's corner: with bounds at left 100, left 20 and width 50 give
    // 120 and 170. A coordinate out of range throws before a view is created.
    placed.left = checkedCoordinate(bounds().left + left);
    placed.top = checkedCoordinate(bounds().top + top);
    placed.right = checkedCoordinate(placed.left + width);
    placed.bottom = checkedCoordinate(placed.top + height);
    std::unique_ptr<CPlugInView> view(creator());
    if (!view)
        return nullptr;
    view->setBounds(placed);
    view->SetEnable(enabled);
    // Taken before the move empties view; the tree owns the object and the caller only borrows it.
    CPlugInView* added = view.get();
    addSubView(std::move(view));
    return added;
}
