/*
 * Checks the editor's size: the default on first opening, the limits a corner drag is held to, and
 * that the last size survives both closing the window and a new plugin instance through the
 * settings file. Across these cases the limits run from 660 x 528 to 900 x 597, and each axis is
 * clamped on its own.
 */
#include "EditorFixture.h"

#include "processor/SettingsFile.h"
#include "support/ScopedConfigHome.h"

namespace velmora
{
namespace
{
    using test::EditorTest;

    class EditorSize : public EditorTest
    {
    protected:
        /** A drag of the corner towards the given size, through the corner's limits. */
        void dragCornerTo (int width, int height)
        {
            // Stretching only the bottom and right edges, as the corner does, lets the constrainer
            // clamp the requested size and then apply it to the window.
            window().getSizeLimits().setBoundsForComponent (&window(), { 0, 0, width, height }, false, false, true, true);
        }
    };

    TEST_F (EditorSize, OpensAtTheDefaultSizeWhenNothingWasStored)
    {
        EXPECT_EQ (window().getWidth(), 780);
        EXPECT_EQ (window().getHeight(), 562);
    }

    TEST_F (EditorSize, CornerDragsStayWithinTheLimits)
    {
        // For 950 x 500 the width clamps down to 900 and the height clamps up to 528.
        struct Drag { int width, height, expectedWidth, expectedHeight; };
        const Drag drags[] {
            { 2000, 2000, 900, 597 },
            { 100, 100, 660, 528 },
            { 700, 560, 700, 560 },
            { 950, 500, 900, 528 },
        };

        for (const auto& d : drags)
        {
            dragCornerTo (d.width, d.height);
            EXPECT_EQ (window().getWidth(), d.expectedWidth) << d.width << " x " << d.height;
            EXPECT_EQ (window().getHeight(), d.expectedHeight) << d.width << " x " << d.height;
        }
    }

    TEST_F (EditorSize, ReopensAtTheSizeItWasClosedAt)
    {
        dragCornerTo (900, 597);
        reopen();

        EXPECT_EQ (window().getWidth(), 900);
        EXPECT_EQ (window().getHeight(), 597);
        // The graph's bounds grow with the window, from 224 x 224 at the default size.
        EXPECT_EQ (window().graph->getBounds(), juce::Rectangle<int> (624, 18, 258, 259)) << "laid out at that size";
    }

    TEST (EditorSizeAcrossInstances, ANewInstanceOpensAtTheSizeTheSettingsFileKept)
    {
        const test::ScopedConfigHome configHome;

        {
            JucePlugin first;
            const std::unique_ptr<juce::AudioProcessorEditor> editor (first.createEditorIfNeeded());
            // The first instance and its editor are destroyed at the closing brace, before the
            // second instance is constructed and reads the settings.
            dynamic_cast<JuceEditor&> (*editor).getSizeLimits().setBoundsForComponent (editor.get(), { 0, 0, 700, 540 },
                                                                                        false, false, true, true);
        }

        JucePlugin second;
        // The stored keys are checked before the second instance has any editor, so the size came
        // from the file and not from a window.
        EXPECT_EQ (settings::getIntValue (*second.getSettings(), settings::settingsKeyEditorWidth, 0), 700);
        EXPECT_EQ (settings::getIntValue (*second.getSettings(), settings::settingsKeyEditorHeight, 0), 540);

        const std::unique_ptr<juce::AudioProcessorEditor> editor (second.createEditorIfNeeded());
        EXPECT_EQ (editor->getWidth(), 700);
        EXPECT_EQ (editor->getHeight(), 540);
    }

    TEST_F (EditorSize, AStoredSizeOutsideTheLimitsOpensAtTheNearestUsableSize)
    {
        struct Stored { int width, height, expectedWidth, expectedHeight; };
        // Each axis clamps separately: -5 x 100000 becomes 660 x 597, and 1200 x 562 keeps its
        // height.
        const Stored sizes[] { { 0, 0, 660, 528 }, { -5, 100000, 660, 597 }, { 1200, 562, 900, 562 } };

        for (const auto& s : sizes)
        {
            // The old editor is removed before the stored size is written, so the new one is built
            // from these values.
            editor.reset();
            plugin.editorWidth = s.width;
            plugin.editorHeight = s.height;
            editor.reset (dynamic_cast<JuceEditor*> (plugin.createEditorIfNeeded()));

            EXPECT_EQ (window().getWidth(), s.expectedWidth) << s.width << " x " << s.height;
            EXPECT_EQ (window().getHeight(), s.expectedHeight) << s.width << " x " << s.height;
        }
    }
} // namespace
} // namespace velmora
