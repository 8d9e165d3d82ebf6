/*
 * Computes every child's bounds for one window size from two constant tables. Each position is a
 * Measure, an offset from a reference that Metrics recomputes from the size: the origin, the width
 * or height, or a rounded proportion of either. layOutEditor fills the three band strips from
 * bandTable and the window children from windowTable, then derives the band boundaries, stretches
 * the crossover slider and moves its frequency labels from strips already laid out, so that last
 * step must follow both table passes.
 */
#include "editor/EditorLayout.h"

namespace velmora
{
namespace
{
    /** The quantities a position is measured from, recomputed from the window's size. */
    enum class From
    {
        // The origin's reference is 0, so at (n) is simply n.
        origin,
        width,
        height,
        // At 780 x 562: round (0.2877 * 212) + 18 = 79.
        innerScale1,    // y of the second scale text of the band meters
        // At 780 x 562: round (0.6179 * 212) + 18 = 149.
        innerScale2,    // y of the third one
        // At 780 wide: round (0.7346 * 780) = 573.
        outputMeters,   // x of the output level meters
        // At 780 wide: round (0.7949 * 780) = 620.
        outputGain,     // x of the output gain slider
        // At 780 wide: round (0.2872 * 780) = 224.
        graphWidth,
        // The width less 18 less graphWidth, so the graph ends 18 pixels from the right edge: 780
        // - 18 - 224 = 538.
        graphLeft
    };

    struct Measure
    {
        From from;
        int offset;
    };

    // Shorthands for the table rows; offsets from the width or height are negative to stay inside
    // the window.
    constexpr Measure at (int offset)                  { return { From::origin, offset }; }
    constexpr Measure fromBottom (int offset)          { return { From::height, offset }; }
    constexpr Measure fromRight (int offset)           { return { From::width, offset }; }
    constexpr Measure fromOutputMeters (int offset)    { return { From::outputMeters, offset }; }
    constexpr Measure fromOutputGain (int offset)      { return { From::outputGain, offset }; }

    constexpr Measure innerScale1 { From::innerScale1, 0 };
    constexpr Measure innerScale2 { From::innerScale2, 0 };
    // The band meters' height, the same height - 350 span that innerScale1 and innerScale2 take
    // proportions of: 212 at 562 high.
    constexpr Measure meterHeight = fromBottom (-350);

    /** One row of the band table. x is absolute for the low band and an offset from the
        strip's own x for the mid and high bands; several of those offsets differ by a
        pixel between the two, which the window has always shown. */
    struct BandRow
    {
        BandChild child;
        // One x per strip, indexed by band.
        std::array<int, numBandStrips> x;
        Measure y;
        int width;
        // Width is a fixed number of pixels, while height is a Measure so the meters can grow with
        // the window.
        Measure height;
    };

    // Rows may come in any order, since each lands under its child's index. Worked at 780 x 562:
    // the mid grMeterRight sits at x = 203 + 9 = 212, y 18, size 6 x 212, and every grScale6Label
    // at y = 562 - 342 = 220.
    constexpr BandRow bandTable[] {
        { BandChild::grMeterLeft,       {  19,   0,   0 }, at (18),           6,  meterHeight },
        { BandChild::grMeterRight,      {  28,   9,   9 }, at (18),           6,  meterHeight },
        { BandChild::makeupSlider,      {  51,  32,  32 }, at (18),           42, meterHeight },
        { BandChild::levelMeterLeft,    { 109,  90,  90 }, at (18),           6,  meterHeight },
        { BandChild::levelMeterRight,   { 118,  99,  99 }, at (18),           6,  meterHeight },
        { BandChild::grScale0Label,     {  -3, -22, -22 }, at (12),           24, at (16) },
        { BandChild::grScale2Label,     {  -3, -22, -22 }, innerScale1,       24, at (16) },
        { BandChild::grScale4Label,     {  -3, -22, -22 }, innerScale2,       24, at (16) },
        { BandChild::grScale6Label,     {  -3, -22, -22 }, fromBottom (-342), 24, at (16) },
        { BandChild::levelScale0Label,  { 121, 102, 102 }, at (12),           24, at (16) },
        { BandChild::levelScale20Label, { 121, 102, 102 }, innerScale1,       24, at (16) },
        { BandChild::levelScale40Label, { 121, 102, 102 }, innerScale2,       24, at (16) },
        { BandChild::levelScale60Label, { 121, 102, 102 }, fromBottom (-342), 24, at (16) },
        { BandChild::grLabel,           {  14,  -6,  -7 }, fromBottom (-332), 25, at (16) },
        { BandChild::makeupLabel,       {  48,  28,  27 }, fromBottom (-332), 49, at (16) },
        { BandChild::levelLabel,        {  99,  78,  77 }, fromBottom (-332), 36, at (16) },
        { BandChild::bandEnableButton,  {  13,  -7,  -7 }, fromBottom (-255), 36, at (16) },
        { BandChild::soloButton,        {  13,  -7,  -7 }, fromBottom (-215), 36, at (16) },
        { BandChild::styleButton,       {  13,  -7,  -7 }, fromBottom (-175), 36, at (16) },
        { BandChild::modeButton,        {  13,  -7,  -7 }, fromBottom (-135), 36, at (16) },
        { BandChild::linkSlider,        {  13,  -7,  -7 }, fromBottom (-95),  36, at (56) },
        { BandChild::linkLabel,         {   9, -10, -10 }, fromBottom (-39),  40, at (16) },
        { BandChild::ratioSlider,       {  61,  41,  41 }, fromBottom (-255), 36, at (56) },
        { BandChild::thresholdSlider,   { 109,  89,  89 }, fromBottom (-255), 36, at (56) },
        { BandChild::ratioLabel,        {  56,  37,  36 }, fromBottom (-199), 40, at (16) },
        { BandChild::thresholdLabel,    {  97,  78,  77 }, fromBottom (-199), 56, at (16) },
        { BandChild::attackSlider,      {  61,  41,  41 }, fromBottom (-175), 36, at (56) },
        { BandChild::releaseSlider,     { 109,  89,  89 }, fromBottom (-175), 36, at (56) },
        { BandChild::autoAttackButton,  {  92,  72,  72 }, fromBottom (-135), 16, at (16) },
        { BandChild::autoReleaseButton, { 140, 120, 120 }, fromBottom (-135), 16, at (16) },
        { BandChild::attackLabel,       {  53,  34,  33 }, fromBottom (-119), 48, at (16) },
        { BandChild::releaseLabel,      { 101,  82,  81 }, fromBottom (-119), 48, at (16) },
        { BandChild::knee1Slider,       {  61,  41,  41 }, fromBottom (-95),  36, at (56) },
        { BandChild::knee2Slider,       { 109,  89,  89 }, fromBottom (-95),  36, at (56) },
        { BandChild::knee1Label,        {  57,  38,  37 }, fromBottom (-39),  40, at (16) },
        { BandChild::knee2Label,        { 105,  86,  85 }, fromBottom (-39),  40, at (16) },
    };

    struct WindowRow
    {
        WindowChild child;
        // Unlike band rows, all four values are Measures, because these children are placed
        // against the whole window.
        Measure x, y, width, height;
    };

    // Worked at 780 x 562: the graph is 224 x 224 at (538, 18), and setABButton is at (780 - 84,
    // 562 - 297) = (696, 265).
    constexpr WindowRow windowTable[] {
        { WindowChild::graph,                   { From::graphLeft, 0 }, at (18), { From::graphWidth, 0 }, fromBottom (-338) },
        { WindowChild::setABButton,             fromRight (-84),        fromBottom (-297), at (61), at (16) },
        { WindowChild::bypassButton,            fromRight (-84),        fromBottom (-270), at (61), at (16) },
        { WindowChild::settingsButton,          fromRight (-84),        fromBottom (-243), at (61), at (16) },
        { WindowChild::monitorButton,           fromRight (-84),        fromBottom (-216), at (61), at (16) },
        { WindowChild::clipMeterLeft,           fromOutputMeters (0),   fromBottom (-297), at (6),  at (20) },
        { WindowChild::clipMeterRight,          fromOutputMeters (9),   fromBottom (-297), at (6),  at (20) },
        { WindowChild::outputLevelMeterLeft,    fromOutputMeters (0),   fromBottom (-273), at (6),  at (234) },
        { WindowChild::outputLevelMeterRight,   fromOutputMeters (9),   fromBottom (-273), at (6),  at (234) },
        { WindowChild::outputLevelScale0Label,  fromOutputMeters (12),  fromBottom (-279), at (24), at (16) },
        { WindowChild::outputLevelScale20Label, fromOutputMeters (12),  fromBottom (-204), at (24), at (16) },
        { WindowChild::outputLevelScale40Label, fromOutputMeters (12),  fromBottom (-128), at (24), at (16) },
        { WindowChild::outputLevelScale60Label, fromOutputMeters (12),  fromBottom (-49),  at (24), at (16) },
        { WindowChild::outLabel,                fromOutputMeters (-9),  fromBottom (-39),  at (32), at (16) },
        { WindowChild::outputGainSlider,        fromOutputGain (0),     fromBottom (-297), at (42), at (258) },
        { WindowChild::outputGainLabel,         fromOutputGain (-4),    fromBottom (-39),  at (49), at (16) },
        // The crossover slider's width and the frequency labels' x follow the strips below.
        { WindowChild::crossOverSlider,         at (19),                fromBottom (-303), at (473), at (18) },
        { WindowChild::crossoverLabel,          at (227),               fromBottom (-285), at (57), at (16) },
        { WindowChild::crossoverFreqLabel1,     at (154),               fromBottom (-272), at (42), at (16) },
        { WindowChild::crossoverFreqLabel2,     at (337),               fromBottom (-272), at (42), at (16) },
    };

    static_assert (std::size (bandTable) == numBandChildren, "one row per band child");
    static_assert (std::size (windowTable) == numWindowChildren, "one row per window child");

    /** The window's reference positions at one size. Proportions are single-precision
        constants rounded to the nearest pixel, as juce::Component::proportionOfWidth does. */
    struct Metrics
    {
        // At 780 wide the strips start at round (0.2603 * 780) = 203 and round (0.4962 * 780) =
        // 387.
        Metrics (int w, int h)
            : width (w),
              height (h),
              band2 (proportionOf (w, 0.2603f)),
              band3 (proportionOf (w, 0.4962f)),
              outputMeters (proportionOf (w, 0.7346f)),
              outputGain (proportionOf (w, 0.7949f)),
              graphWidth (proportionOf (w, 0.2872f)),
              innerScale1 (proportionOf (h - 350, 0.2877f) + 18),
              innerScale2 (proportionOf (h - 350, 0.6179f) + 18)
        {
        }

        static int proportionOf (int length, float proportion)
        {
            // The product is taken in float before rounding, so results match proportionOfWidth at
            // the same size.
            return juce::roundToInt (proportion * static_cast<float> (length));
        }

        // fromBottom (-297) at 562 high gives 562 + (-297) = 265.
        int operator() (Measure m) const { return reference (m.from) + m.offset; }

        int reference (From from) const
        {
            // Every enumerator has a case; the final return is reached only for a value outside
            // From.
            switch (from)
            {
                case From::origin:       return 0;
                case From::width:        return width;
                case From::height:       return height;
                case From::innerScale1:  return innerScale1;
                case From::innerScale2:  return innerScale2;
                case From::outputMeters: return outputMeters;
                case From::outputGain:   return outputGain;
                case From::graphWidth:   return graphWidth;
                case From::graphLeft:    return width - 18 - graphWidth;
            }

            return 0;
        }

        /** x of each strip: the low band's table x is absolute. */
        int stripX (int band) const { return band == 0 ? 0 : (band == 1 ? band2 : band3); }

        // Derived once in the constructor; every Measure of the layout is resolved against these.
        int width, height, band2, band3, outputMeters, outputGain, graphWidth, innerScale1, innerScale2;
    };
} // namespace

EditorLayout layOutEditor (int width, int height)
{
    const Metrics metrics (width, height);
    EditorLayout layout;

    // Each child's x is the strip's x plus that band's table offset: the mid thresholdSlider at
    // 780 wide is at 203 + 89 = 292.
    for (int band = 0; band < numBandStrips; ++band)
        for (const auto& row : bandTable)
            layout.bands[static_cast<size_t> (band)][static_cast<size_t> (row.child)]
                = { metrics.stripX (band) + row.x[static_cast<size_t> (band)], metrics (row.y), row.width, metrics (row.height) };

    for (const auto& row : windowTable)
        layout.window[static_cast<size_t> (row.child)]
            = { metrics (row.x), metrics (row.y), metrics (row.width), metrics (row.height) };

    // Each boundary lies halfway between the threshold knob of the strip on its left and
    // the right edge of the band-enable button of the strip on its right.
    const auto boundary = [&layout] (int leftBand)
    {
        // Integer division truncates: at 780 wide (109 + 232) / 2 = 170.
        return (layout.of (leftBand, BandChild::thresholdSlider).getX()
                + layout.of (leftBand + 1, BandChild::bandEnableButton).getRight()) / 2;
    };

    // At 780 wide these are 170 and (292 + 416) / 2 = 354.
    layout.bandBoundary1 = boundary (0);
    layout.bandBoundary2 = boundary (1);

    auto& crossover = layout.window[static_cast<size_t> (WindowChild::crossOverSlider)];
    // Only the width moves: at 780 wide the high levelMeterRight ends at 387 + 99 + 6 = 492, which
    // the table's 19 + 473 already reaches, and other widths stretch or shrink the slider.
    crossover.setRight (layout.of (2, BandChild::levelMeterRight).getRight());

    // Each 42-pixel label starts 18 pixels left of its boundary: 152 and 336 at 780 wide,
    // replacing the table's 154 and 337.
    layout.window[static_cast<size_t> (WindowChild::crossoverFreqLabel1)].setX (layout.bandBoundary1 - 18);
    layout.window[static_cast<size_t> (WindowChild::crossoverFreqLabel2)].setX (layout.bandBoundary2 - 18);

    // A 16 x 16 square in the bottom-right corner: (764, 546) at 780 x 562.
    layout.resizer = { width - 16, height - 16, 16, 16 };
    return layout;
}

} // namespace velmora
