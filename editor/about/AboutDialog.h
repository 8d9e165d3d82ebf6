#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace velmora
{

/** The About window's content: the product picture on the left and, on the right, the
    title with version, plug-in format and build width, a copyright line and a link to
    the maker's web site. */
class AboutDialog : public juce::Component
{
public:
    static constexpr int width = 640;
    static constexpr int height = 282;
    static constexpr int pictureLeft = 24;

    /** format: the plug-in format this instance runs in, named in the title.
        now: when the dialog is built; the copyright line shows its year. */
    explicit AboutDialog (juce::AudioProcessor::WrapperType format,
                          juce::Time now = juce::Time::getCurrentTime());

    /** "Velmora Multiband Compressor 1.0.0 VST3 64bit"; a format the build does not
        make (no plug-in wrapper at all) is left out of the text. */
    static juce::String makeTitle (juce::AudioProcessor::WrapperType format);

    /** "Copyright © <year> Velmora. All rights reserved." */
    static juce::String makeCopyrightNotice (int year);

    const juce::Label& getTitleLabel() const noexcept          { return titleLabel; }
    const juce::Label& getNoticeLabel() const noexcept         { return noticeLabel; }
    const juce::HyperlinkButton& getWebLink() const noexcept   { return webLink; }
    const juce::Image& getPicture() const noexcept             { return aboutPicture; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    static void setUpLabel (juce::Label& label, const juce::String& text);

    juce::Label titleLabel;
    juce::Label noticeLabel;
    juce::HyperlinkButton webLink;
    juce::Image aboutPicture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutDialog)
};

} // namespace velmora
