/*
 * Finds and edits the plug-in's XML state inside a host's saved state, for tests. A binary XML
 * block is a four-byte magic, a little-endian length, the text and a terminating zero; the host
 * state is either such a block, whose text is taken out, or plain text. Inside that text, the
 * first token in the framework's size-dot-base64 form that decodes to such a block is the plug-in
 * chunk. Reading parses the chunk's XML. Editing parses it, applies the callback and re-encodes it
 * followed by the trailer bytes. The new token replaces the old one, and the text is wrapped again
 * the way the host state was.
 */
#include "EmbeddedStateChunk.h"

#include <regex>

namespace velmora::test
{

namespace
{
    constexpr uint32_t xmlBlockMagic = 0x21324356;

    bool isXmlBlock (const juce::MemoryBlock& block)
    {
        // More than 8 bytes are required, so both header words can be read and at least one byte
        // follows them.
        return block.getSize() > 8 && juce::ByteOrder::littleEndianInt (block.getData()) == xmlBlockMagic;
    }

    size_t xmlBlockTextLength (const juce::MemoryBlock& block)
    {
        // The header's length word, capped at the bytes after the 8-byte header; for example a
        // 20-byte block claiming 100 gives 12.
        return std::min (static_cast<size_t> (juce::ByteOrder::littleEndianInt (static_cast<const char*> (block.getData()) + 4)),
                         block.getSize() - 8);
    }

    std::string xmlBlockText (const juce::MemoryBlock& block)
    {
        return std::string (static_cast<const char*> (block.getData()) + 8, xmlBlockTextLength (block));
    }

    juce::MemoryBlock xmlBlock (const std::string& text)
    {
        juce::MemoryBlock block;
        // swapIfBigEndian stores both words little-endian on any host, matching littleEndianInt on
        // the reading side.
        const auto magic = juce::ByteOrder::swapIfBigEndian (xmlBlockMagic);
        const auto length = juce::ByteOrder::swapIfBigEndian (static_cast<uint32_t> (text.size()));
        block.append (&magic, 4);
        block.append (&length, 4);
        block.append (text.data(), text.size());
        // A zero terminator follows the text; the length word does not count it.
        block.append ("", 1);
        return block;
    }

    /** The host's text: the XML of a binary XML block (VST3), or the block itself (LV2). */
    std::string hostText (const juce::MemoryBlock& hostState)
    {
        return isXmlBlock (hostState) ? xmlBlockText (hostState) : hostState.toString().toStdString();
    }

    struct Chunk
    {
        juce::MemoryBlock block;      // the plug-in's own state block
        juce::MemoryBlock trailer;    // what the wrapper keeps after it
        // Where the token sits in the host text and how long it is, so it can be replaced in
        // place.
        size_t tokenStart = 0, tokenLength = 0;
    };

    /** The first base64 token ("size.data", the framework's encoding) that decodes to
        a binary XML block. */
    std::optional<Chunk> findChunk (const std::string& text)
    {
        // Static, so the pattern is compiled once: digits, a dot, then base64 characters.
        static const std::regex token ("[0-9]+\\.[A-Za-z0-9+.]+");

        for (auto it = std::sregex_iterator (text.begin(), text.end(), token); it != std::sregex_iterator(); ++it)
        {
            juce::MemoryBlock decoded;

            // Matches that are not a valid encoding, or that decode to something without the
            // magic, are passed over and the search continues.
            if (! decoded.fromBase64Encoding (it->str()) || ! isXmlBlock (decoded))
                continue;

            // The chunk is header, text and terminator; a text length of 30 gives 39 bytes, and
            // any decoded bytes after that form the trailer.
            const auto chunkSize = 8 + xmlBlockTextLength (decoded) + 1;
            Chunk chunk;
            // The min keeps the copy inside the decoded data when the terminator is missing.
            chunk.block = juce::MemoryBlock (decoded.getData(), std::min (chunkSize, decoded.getSize()));
            if (chunkSize < decoded.getSize())
                chunk.trailer = juce::MemoryBlock (static_cast<const char*> (decoded.getData()) + chunkSize, decoded.getSize() - chunkSize);
            chunk.tokenStart = static_cast<size_t> (it->position());
            chunk.tokenLength = static_cast<size_t> (it->length());
            return chunk;
        }

        return std::nullopt;
    }
} // namespace

std::unique_ptr<juce::XmlElement> findEmbeddedStateElement (const juce::MemoryBlock& hostState)
{
    if (const auto chunk = findChunk (hostText (hostState)))
        return juce::parseXML (juce::String (xmlBlockText (chunk->block)));

    return nullptr;
}

juce::MemoryBlock editEmbeddedStateElement (const juce::MemoryBlock& hostState,
                                            const std::function<void (juce::XmlElement&)>& edit)
{
    auto text = hostText (hostState);
    const auto chunk = findChunk (text);

    if (! chunk)
        return {};

    auto element = juce::parseXML (juce::String (xmlBlockText (chunk->block)));

    if (element == nullptr)
        return {};

    edit (*element);

    // Written on one line without an XML header, then wrapped in a fresh binary block.
    auto encoded = xmlBlock (element->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()).toStdString());
    // The trailer is appended unchanged, so whatever the wrapper stored after the chunk survives
    // the edit.
    encoded.append (chunk->trailer.getData(), chunk->trailer.getSize());
    // The token position came from findChunk on this same text, which is unchanged until this
    // replacement.
    text.replace (chunk->tokenStart, chunk->tokenLength, encoded.toBase64Encoding().toStdString());

    // A host state that was a binary block is wrapped again, so the result has the same form as
    // the input.
    if (isXmlBlock (hostState))
        return xmlBlock (text);

    // Plain text goes back as raw bytes without a terminator; a missing chunk or unparsable XML
    // gives an empty block earlier.
    return juce::MemoryBlock (text.data(), text.size());
}

} // namespace velmora::test
