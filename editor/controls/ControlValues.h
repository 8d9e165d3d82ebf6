#pragma once

#include <juce_core/juce_core.h>

namespace velmora
{

/** The number a user typed: the text's leading number as the framework reads it (sign,
    digits, decimal point, exponent, or "inf"; whatever follows is ignored). Text without a
    number, and "nan", give 0. Infinities are kept, so that clamping takes them to an end. */
double readTypedNumber (const juce::String& text);

/** Typed text split into its leading number, read as `readTypedNumber` reads it, and the
    text after that number, trimmed: "50 us" gives 50 and "us", "2sec" gives 2 and "sec".
    Text without a number gives 0 and the whole text, trimmed. */
struct TypedNumber
{
    double number;
    juce::String rest;
};

TypedNumber splitTypedNumber (const juce::String& text);

/** A number shown between `low` and `high` turned into the control's value 0 to 1, after
    clamping it into that range. A range without width gives 0. Never NaN. */
double normaliseShownNumber (double shown, double low, double high);

/** A value as the controls show and draw it: finite values unchanged, an infinity clamped to
    the nearer end of [low, high], NaN taken as `low`. The framework's slider stores whatever
    setValue is given, so a NaN from outside must be kept out of texts and drawing here. */
double finiteValue (double value, double low, double high);

} // namespace velmora
