#include "RenderSession.h"

#include "content/ExpansionSkinFolders.h"
#include "editor/EditorFactory.h"
#include "editor/settings/SettingsFiles.h"
#include "editor/window/TarveloAudioProcessorEditor.h"
#include "processor/TarveloAudioProcessor.h"
#include "skin/package/Package.h"
#include "skin/session/NativeSkinSurface.h"

#include "support/ImageSnapshots.h"
#include "support/MessagePump.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedTempFolder.h"
#include "support/ScopedWatchdog.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <iostream>

// The plug-in's editor as a VST3 host shows it, judged by its pixels: the hosted module keeps its
// components to itself, so the view on screen is compared with the built-in skin's background at
// points no live control or display covers. An editor of this build over a processor of its own
// gives the page's place in the editor and the package the module loads.
namespace tarvelo::tools
{
namespace
{
constexpr int kTimeoutMs = 30'000;
constexpr int kSettleMs = 2'000;
constexpr int kGridStep = 12;
constexpr int kControlMargin = 8;  // canvas pixels kept clear around controls and displays
constexpr int kChannelTolerance = 12;
constexpr int kEvenRadius = 3;
// Shares of the clear points showing the background: the page's live buttons and lists, which the
// package does not list, and the key edges drawn from the keyboard art take about a tenth with the
// skin; the unavailable state shows the background nowhere.
constexpr double kShownShare = 0.85;
constexpr double kRefusedShare = 0.15;

juce::Component* findById (juce::Component& parent, const juce::String& id)
{
    if (parent.getComponentID() == id)
        return &parent;
    for (auto* child : parent.getChildren())
        if (auto* found = findById (*child, id))
            return found;
    return nullptr;
}

// The screen's pixels in the area, read back from the X server (child windows included).
juce::Image screenPixels (juce::Rectangle<int> area)
{
    juce::Image image (juce::Image::RGB, area.getWidth(), area.getHeight(), true);
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return image;
    if (auto* pixels = XGetImage (display, DefaultRootWindow (display), area.getX(), area.getY(),
                                  unsigned (area.getWidth()), unsigned (area.getHeight()), AllPlanes, ZPixmap))
    {
        juce::Image::BitmapData out (image, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
            {
                const auto p = XGetPixel (pixels, x, y);
                out.setPixelColour (x, y, juce::Colour (juce::uint8 ((p >> 16) & 0xff), juce::uint8 ((p >> 8) & 0xff), juce::uint8 (p & 0xff)));
            }
        XDestroyImage (pixels);
    }
    XCloseDisplay (display);
    return image;
}

bool similar (juce::Colour a, juce::Colour b)
{
    return std::abs (int (a.getRed()) - int (b.getRed())) <= kChannelTolerance
           && std::abs (int (a.getGreen()) - int (b.getGreen())) <= kChannelTolerance
           && std::abs (int (a.getBlue()) - int (b.getBlue())) <= kChannelTolerance;
}

// Whether the image is even around the point, so that resampling the page cannot change it there:
// edges and text are left out.
bool evenAround (const juce::Image& image, juce::Point<int> point)
{
    const auto centre = image.getPixelAt (point.x, point.y);
    for (int dy = -kEvenRadius; dy <= kEvenRadius; dy += kEvenRadius)
        for (int dx = -kEvenRadius; dx <= kEvenRadius; dx += kEvenRadius)
            if (! similar (centre, image.getPixelAt (point.x + dx, point.y + dy)))
                return false;
    return true;
}

// Where the page sits in the editor and what it should show there where nothing live is drawn.
struct PageReference
{
    juce::Rectangle<int> page; // in the editor
    juce::Image background;    // the package's background drawn at the page's size
    std::vector<juce::Point<int>> points; // in the page, clear of controls and displays
};

// The editor's child holding the component.
const juce::Component* editorChildOf (const juce::Component& editor, const juce::Component* component)
{
    while (component != nullptr && component->getParentComponent() != &editor)
        component = component->getParentComponent();
    return component;
}

// Whether the editor shows the page's part of the editor at the point: inside it, not under the header.
bool pageShownAt (juce::Component& editor, const juce::Component& surface, juce::Point<int> point)
{
    const auto* shown = editor.getComponentAt (point);
    return shown != nullptr && shown != &editor && editorChildOf (editor, shown) == editorChildOf (editor, &surface);
}

PageReference referenceFor (const skin::native::Package& package, juce::Component& editor, const juce::Component& surface)
{
    const auto page = editor.getLocalArea (&surface, surface.getLocalBounds());
    PageReference reference { page, juce::Image (juce::Image::RGB, page.getWidth(), page.getHeight(), true), {} };
    const auto scaleX = double (page.getWidth()) / package.canvasWidth, scaleY = double (page.getHeight()) / package.canvasHeight;
    {
        juce::Graphics g (reference.background);
        g.addTransform (juce::AffineTransform::scale (float (scaleX), float (scaleY)));
        package.drawBackground (g);
    }
    juce::RectangleList<int> covered;
    for (const auto& control : package.controls)
        covered.add (juce::Rectangle<int> (control.x, control.y, control.width, control.height).expanded (kControlMargin));
    for (const auto& display : package.displays)
    {
        juce::Rectangle<double> box (display.quad[0], display.quad[2]);
        for (const auto& corner : display.quad)
            box = box.getUnion (juce::Rectangle<double> (corner, corner));
        covered.add (box.getSmallestIntegerContainer().expanded (kControlMargin));
    }
    for (int y = kGridStep / 2; y < page.getHeight(); y += kGridStep)
        for (int x = kGridStep / 2; x < page.getWidth(); x += kGridStep)
            if (! covered.containsPoint (juce::Point<int> (int (x / scaleX), int (y / scaleY)))
                && pageShownAt (editor, surface, page.getPosition() + juce::Point<int> (x, y))
                && evenAround (reference.background, { x, y }))
                reference.points.push_back ({ x, y });
    return reference;
}

// The share of the reference points at which the captured editor shows the background.
double backgroundShare (const PageReference& reference, const juce::Image& editorPixels)
{
    int matched = 0;
    for (const auto& point : reference.points)
    {
        matched += similar (reference.background.getPixelAt (point.x, point.y),
                            editorPixels.getPixelAt (reference.page.getX() + point.x, reference.page.getY() + point.y));
    }
    return reference.points.empty() ? 0.0 : double (matched) / double (reference.points.size());
}

class HostedEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE (std::getenv ("DISPLAY"), nullptr) << "window tests run under xvfb-run (see scripts/test)";
    }

    // The page's place and background from an editor of this build showing Silver Console.
    PageReference silverConsoleReference()
    {
        TarveloAudioProcessor processor;
        std::unique_ptr<juce::AudioProcessorEditor> editor (ui::createEditor (processor));
        editor->addToDesktop (0);
        editor->setVisible (true);
        auto& shell = dynamic_cast<TarveloAudioProcessorEditor&> (*editor);
        EXPECT_TRUE (test::pumpMessagesUntil ([&] { return shell.nativeSkinStatus().ready; }, kTimeoutMs));
        auto* surface = dynamic_cast<skin::native::NativeSkinSurface*> (findById (*editor, skin::native::NativeSkinSurface::kComponentId));
        PageReference reference;
        if (surface != nullptr && surface->package() != nullptr)
        {
            EXPECT_EQ (surface->package()->id, "silver-console");
            editorSize = editor->getBounds().withZeroOrigin();
            reference = referenceFor (*surface->package(), *editor, *surface);
        }
        editor->removeFromDesktop();
        editor.reset();
        test::pumpPendingMessages();
        return reference;
    }

    // Opens the hosted plug-in's editor at the screen's origin and pumps until the page shows the
    // background or the time passes, then a little longer; the share then and the capture.
    std::pair<double, juce::Image> hostedBackgroundShare (const PageReference& reference, int timeoutMs)
    {
        juce::String error;
        auto instance = loadModule (QUORVANE_VST3_BUNDLE, 48000.0, 256, error);
        EXPECT_NE (instance, nullptr) << error;
        if (instance == nullptr)
            return {};
        std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
        EXPECT_NE (editor, nullptr);
        if (editor == nullptr)
            return {};
        editor->setTopLeftPosition (0, 0);
        editor->addToDesktop (0);
        editor->setVisible (true);
        double share = 0.0;
        juce::Image capture;
        test::pumpMessagesUntil ([&] {
            if (editor->getWidth() != editorSize.getWidth() || editor->getHeight() != editorSize.getHeight())
                return false;
            capture = screenPixels (editor->getScreenBounds());
            share = backgroundShare (reference, capture);
            return share > kShownShare;
        }, timeoutMs);
        // The page's live widgets come in over the background a moment later: judge the page settled.
        test::pumpMessagesUntil ([] { return false; }, kSettleMs);
        capture = screenPixels (editor->getScreenBounds());
        share = backgroundShare (reference, capture);
        EXPECT_EQ (editor->getBounds().withZeroOrigin(), editorSize) << "the hosted view has the editor's size";
        editor.reset();
        instance.reset();
        test::pumpPendingMessages();
        return { share, capture };
    }

    test::ScopedTempFolder temp;
    test::ScopedEnvironment config { "XDG_CONFIG_HOME", temp.file ("config").getFullPathName().toStdString() };
    test::ScopedEnvironment interface { ui::kInterfaceSettingsVariable, temp.file ("QuorvaneInterface.settings").getFullPathName().toStdString() };
    juce::Rectangle<int> editorSize;
};

TEST_F (HostedEditor, TheHostedEditorShowsSilverConsoleOnTheMainPage)
{
    const test::ScopedWatchdog watchdog ("the hosted editor showing Silver Console", kTimeoutMs * 3);
    const auto reference = silverConsoleReference();
    ASSERT_GT (reference.points.size(), 1000u);
    const auto [shown, capture] = hostedBackgroundShare (reference, kTimeoutMs);
    test::saveSnapshotIfAsked (capture, "QUORVANE_SNAPSHOT_DIR", "hosted-silver-console.png");
    EXPECT_GT (shown, kShownShare) << "share of the page's clear points showing the skin's background";

    // Without artwork the module's editor shows the page's unavailable state, which the check refuses.
    const test::ScopedEnvironment emptyRoot { skin::kSkinRootVariable, temp.file ("no-skins").getFullPathName().toStdString() };
    temp.file ("no-skins").createDirectory();
    const auto [unavailable, bare] = hostedBackgroundShare (reference, 3'000);
    test::saveSnapshotIfAsked (bare, "QUORVANE_SNAPSHOT_DIR", "hosted-artwork-unavailable.png");
    EXPECT_LT (unavailable, kRefusedShare) << "share of the page's clear points showing the skin's background";
    std::cout << "background shown at " << shown << " of the clear points with the skin, " << unavailable << " without\n";
}
} // namespace
} // namespace tarvelo::tools
