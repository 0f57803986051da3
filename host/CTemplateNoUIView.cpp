/*
 * Passes the host's drawing and clicks to the bridge last given to SetCustomUI, and drops them
 * while there is none.
 */
#include "host/CTemplateNoUIView.h"

void CTemplateNoUIView::DrawContents(Rect* update)
{
    if (customUI != nullptr && update != nullptr) {
        customUI->Draw(update->left, update->top, update->right, update->bottom);
    }
}

void CTemplateNoUIView::MouseCommand(EventRecord* event)
{
    if (customUI != nullptr && event != nullptr) {
        // Point stores v before h, but the bridge takes x first.
        customUI->MouseCommmand(event->where.h, event->where.v);
    }
}

void CTemplateNoUIView::SetCustomUI(ITemplateCustomUI* ui)
{
    customUI = ui;
}

CPlugInView* CreateCTemplateNoUIView()
{
    return new CTemplateNoUIView;
}
