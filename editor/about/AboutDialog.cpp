/*
 * Builds the About window's content and draws it. The constructor fills the two labels from
 * makeTitle and makeCopyrightNotice, sets up the web link, loads the picture from embedded binary
 * data and gives the component its fixed size. paint fills the background and draws the picture on
 * the left, centred vertically. resized places the three text rows in the right half.
 */
#include "editor/about/AboutDialog.h"

#include "BinaryData.h"

namespace velmora
{

namespace
{
    constexpr float textHeight = 15.0f;

    juce::String formatWord (juce::AudioProcessor::WrapperType format)
    {
        // An undefined wrapper gives an empty word, which makeTitle then drops, so a build without
        // a plug-in format has no format in its title.
        if (format == juce::AudioProcessor::wrapperType_Undefined)
            return {};

        return juce::AudioProcessor::getWrapperTypeDescription (format);
    }

    juce::String buildWidth()
    {
        // The pointer size decides the word: 8-byte pointers mean a 64-bit build.
        return sizeof (void*) == 8 ? "64bit" : "32bit";
    }
} // namespace

AboutDialog::AboutDialog (juce::AudioProcessor::WrapperType format, juce::Time now)
{
    setAlwaysOnTop (true);

    setUpLabel (titleLabel, makeTitle (format));
    setUpLabel (noticeLabel, makeCopyrightNotice (now.getYear()));
    addAndMakeVisible (titleLabel);
    addAndMakeVisible (noticeLabel);

    const juce::URL site { JucePlugin_ManufacturerWebsite };
    // The button shows only the site's domain, while a click opens the full URL.
    webLink.setButtonText (site.getDomain());
    webLink.setURL (site);
    webLink.setFont (juce::Font (textHeight, juce::Font::plain), false, juce::Justification::centred);
    addAndMakeVisible (webLink);

    aboutPicture = juce::ImageCache::getFromMemory (BinaryData::aboutImage, BinaryData::aboutImageSize);

    setSize (width, height);
}

juce::String AboutDialog::makeTitle (juce::AudioProcessor::WrapperType format)
{
    juce::StringArray words { "Velmora Multiband Compressor", JucePlugin_VersionString, formatWord (format), buildWidth() };
    // Dropping empty words keeps the join from leaving a double space where formatWord gave
    // nothing.
    words.removeEmptyStrings();
    return words.joinIntoString (" ");
}

juce::String AboutDialog::makeCopyrightNotice (int year)
{
    return juce::String (juce::CharPointer_UTF8 ("Copyright \xc2\xa9 ")) + juce::String (year)
         + " " + JucePlugin_Manufacturer + ". All rights reserved.";
}

void AboutDialog::setUpLabel (juce::Label& label, const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
    label.setFont (juce::Font (textHeight, juce::Font::plain));
    label.setJustificationType (juce::Justification::centred);
    label.setEditable (false, false, false);
    label.setColour (juce::Label::textColourId, juce::Colour (0xff000000));
    label.setColour (juce::Label::backgroundColourId, juce::Colour (0x00000000));
}

void AboutDialog::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xffffffff));
    // The top edge centres the picture vertically: at height 282, a picture 200 pixels high starts
    // at (282 - 200) / 2 = 41.
    g.drawImageAt (aboutPicture, pictureLeft, (getHeight() - aboutPicture.getHeight()) / 2);
}

void AboutDialog::resized()
{
    const auto half = getWidth() / 2;
    // Each row starts 12 pixels into the right half and is 24 pixels narrower than that half,
    // leaving 12 on either side. At width 640 the half is 320, so rows span x 332 to 628, at y 24,
    // 56 and 88.
    titleLabel.setBounds (half + 12, 24, half - 24, 24);
    noticeLabel.setBounds (half + 12, 56, half - 24, 24);
    webLink.setBounds (half + 12, 88, half - 24, 24);
}

} // namespace velmora
