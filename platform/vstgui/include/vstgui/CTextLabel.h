// Stand-in for VSTGUI 4.0's text label: one line of text on a back colour.
#pragma once

#include <vstgui/CColor.h>
#include <vstgui/CView.h>

#include <string>

namespace VSTGUI {

class CFontDesc;

// [UI thread] Draws, unless transparent, its rectangle in the back colour, then the
// background bitmap, then the text in the font and font colour, centred both ways and cut
// to the rectangle. No border. Presses are not handled. Defaults: opaque black back and font
// colour, 12-pixel sans-serif. Only style 0 is supported; another is reported.
class CTextLabel : public CView
{
public:
    CTextLabel(const CRect& size, const char* text = nullptr, CBitmap* background = nullptr,
               int32 style = 0);
    CTextLabel(const CTextLabel&) = delete;
    CTextLabel& operator=(const CTextLabel&) = delete;
    ~CTextLabel() override;

    bool isTypeOf(const char* s) const override;
    void draw(CDrawContext* context) override;

    // Null is the empty text. A different text marks the label dirty.
    virtual void setText(const char* text);
    const char* getText() const { return text.c_str(); }

    // The label holds the font while it is set.
    void setFont(CFontDesc* font);
    CFontDesc* getFont() const { return font; }
    void setFontColor(const CColor& color);
    CColor getFontColor() const { return fontColor; }
    void setBackColor(const CColor& color);
    CColor getBackColor() const { return backColor; }
    int32 getStyle() const { return style; }

private:
    std::string text;
    CFontDesc* font = nullptr;
    CColor fontColor = kBlackCColor;
    CColor backColor = kBlackCColor;
    int32 style;
};

} // namespace VSTGUI
