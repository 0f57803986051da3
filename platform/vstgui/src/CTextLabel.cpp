// Text labels.
#include <vstgui/CBitmap.h>
#include <vstgui/CDrawContext.h>
#include <vstgui/CFontDesc.h>
#include <vstgui/CTextLabel.h>

#include <cstdio>
#include <cstring>

namespace VSTGUI {

// Shows one centred line of text over an optional back colour and bitmap. The setters mark the
// label dirty so that the frame's idle pass invalidates it, and draw() clears the mark. Null text
// is stored as an empty string.
CTextLabel::CTextLabel(const CRect& size, const char* text, CBitmap* background, int32 style)
    : CView(size), text(text ? text : ""), style(style)
{
    if (background) {
        setBackground(background);
    }
    if (style != 0) {
        std::fprintf(stderr, "vstgui stand-in: label style %d is not supported; drawn as 0\n",
                     style);
    }
}

CTextLabel::~CTextLabel()
{
    if (font) {
        font->forget();
    }
}

bool CTextLabel::isTypeOf(const char* s) const
{
    return std::strcmp(s, "CTextLabel") == 0 || CView::isTypeOf(s);
}

void CTextLabel::setText(const char* newText)
{
    const char* t = newText ? newText : "";
    // Setting the same text again causes no repaint.
    if (text != t) {
        text = t;
        setDirty(true);
    }
}

void CTextLabel::setFont(CFontDesc* newFont)
{
    if (newFont) {
        // Retained before the old font is released, so passing the current font again cannot
        // destroy it.
        newFont->remember();
    }
    if (font) {
        font->forget();
    }
    font = newFont;
    setDirty(true);
}

void CTextLabel::setFontColor(const CColor& color)
{
    if (fontColor != color) {
        fontColor = color;
        setDirty(true);
    }
}

void CTextLabel::setBackColor(const CColor& color)
{
    if (backColor != color) {
        backColor = color;
        setDirty(true);
    }
}

void CTextLabel::draw(CDrawContext* context)
{
    if (!transparent) {
        context->setFillColor(backColor);
        context->drawRect(size, kDrawFilled);
    }
    if (background) {
        background->draw(context, size);
    }
    // The font may be null here; drawString() then uses sans-serif at size 12.
    context->setFont(font);
    context->setFontColor(fontColor);
    context->drawString(text.c_str(), size, kCenterText);
    setDirty(false);
}

} // namespace VSTGUI
