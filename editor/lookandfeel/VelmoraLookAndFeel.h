#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

namespace velmora
{

/** The editor's only look-and-feel: one object per process, made the default by the
    processor at start-up, holding the colour table, the four embedded "Source Sans Pro"
    faces and the drawing of buttons, toggles, labels, text boxes, linear sliders, menus,
    tooltips and alert boxes. The framework deletes it at shutdown. */
class VelmoraLookAndFeel : public juce::LookAndFeel_V2,
                           public juce::DeletedAtShutdown
{
public:
    /** The process-wide instance, created on the first call. A call made while that
        instance is still being constructed (from within its own constructor) returns null. */
    static VelmoraLookAndFeel* getInstance();

    ~VelmoraLookAndFeel() override;

    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool isMouseOverButton, bool isButtonDown) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool isMouseOverButton, bool isButtonDown) override;
    void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool isMouseOverButton, bool isButtonDown) override;
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h,
                      bool ticked, bool isEnabled, bool isMouseOverButton, bool isButtonDown) override;

    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea, juce::TextLayout&) override;

    /** What drawAlertBox takes from its window. Kept apart so that an alert box can be
        drawn without a window, which needs a display to exist. */
    struct AlertBoxLook
    {
        juce::MessageBoxIconType icon;
        juce::Colour background, text, outline;
        juce::Rectangle<int> bounds;
    };

    void drawAlertBoxContent (juce::Graphics&, const AlertBoxLook&, const juce::Rectangle<int>& textArea, juce::TextLayout&);
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;

    void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    juce::Font getPopupMenuFont() override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;

    void drawLabel (juce::Graphics&, juce::Label&) override;
    juce::Font getLabelFont (juce::Label&) override;

    void drawLinearSliderBackground (juce::Graphics&, int x, int y, int width, int height,
                                     float sliderPos, float minSliderPos, float maxSliderPos,
                                     juce::Slider::SliderStyle, juce::Slider&) override;
    void drawLinearSliderThumb (juce::Graphics&, int x, int y, int width, int height,
                                float sliderPos, float minSliderPos, float maxSliderPos,
                                juce::Slider::SliderStyle, juce::Slider&) override;
    juce::Label* createSliderTextBox (juce::Slider&) override;
    juce::Font getSliderPopupFont (juce::Slider&) override;

    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;

protected:
    /** Only getInstance() makes the shared object; subclasses exist for offscreen rendering. */
    VelmoraLookAndFeel();

    /** What the mouse and keyboard are doing with a component, as far as drawing cares. */
    struct Interaction
    {
        bool mouseOver = false;             // over the component itself, not a child
        bool mouseOverOrDragging = false;
        bool mouseButtonDown = false;
        bool keyboardFocus = false;         // the component or one of its children
    };

    /** Asked whenever a drawing depends on mouse or focus state not passed in by the caller.
        Offscreen renderings (tests, the control sheet) have no mouse and no focus and
        override this to show the hovered or focused look. */
    virtual Interaction getInteraction (const juce::Component&) const;

private:
    void drawShadedSphere (juce::Graphics&, const juce::Colour&, float x, float y, float diameter, float threshold);
    void drawShadedPointer (juce::Graphics&, const juce::Colour&, int direction,
                            float x, float y, float diameter, float threshold);
    void drawSliderHoverBands (juce::Graphics&, float trackY, float trackHeight,
                               float minSliderPos, float maxSliderPos, int sliderWidth);

    juce::Typeface::Ptr regularTypeface;
    juce::Typeface::Ptr italicTypeface;
    juce::Typeface::Ptr boldTypeface;
    juce::Typeface::Ptr boldItalicTypeface;

    static std::atomic<VelmoraLookAndFeel*> instance;
    static juce::CriticalSection creationLock;
    static bool creatingInstance;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmoraLookAndFeel)
};

} // namespace velmora
