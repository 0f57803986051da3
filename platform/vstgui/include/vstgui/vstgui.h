// Stand-in for VSTGUI 4.0's umbrella header: everything the editor uses.
#pragma once

#include <vstgui/CBitmap.h>
#include <vstgui/CColor.h>
#include <vstgui/CControl.h>
#include <vstgui/CDrawContext.h>
#include <vstgui/CFontDesc.h>
#include <vstgui/CFrame.h>
#include <vstgui/CGDrawContext.h>
#include <vstgui/CGraphicsPath.h>
#include <vstgui/CMovieButton.h>
#include <vstgui/COffscreenContext.h>
#include <vstgui/CSplashScreen.h>
#include <vstgui/CTextLabel.h>
#include <vstgui/CView.h>
#include <vstgui/CViewContainer.h>
#include <vstgui/CVuMeter.h>
#include <vstgui/IMouseObserver.h>
#include <vstgui/IMultiBitmapControl.h>
#include <vstgui/VSTGUIEditorInterface.h>
