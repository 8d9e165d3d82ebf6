# Amends the LV2 description that JUCE generates, in place:
# - the compressor plug-in class (lv2:CompressorPlugin) beside plain lv2:Plugin, by which
#   hosts sort their plug-in lists;
# - no author e-mail: JUCE writes foaf:mbox with the manufacturer's address, and the
#   project has none to publish. An empty <> would resolve to this file's own address,
#   which hosts then show as the author's e-mail. The line is one of the maintainer's
#   [ ... ] statements, each ending in ";"; Turtle allows that ";" before the "]", so the
#   homepage line before it stays as it is.
set(ttl "${TTL_DIR}/dsp.ttl")
file(READ "${ttl}" content)
string(REPLACE "a lv2:Plugin ;" "a lv2:Plugin , lv2:CompressorPlugin ;" content "${content}")
string(REGEX REPLACE "\n[ \t]*foaf:mbox <[^>]*> ;\n" "\n" content "${content}")
if(content MATCHES "foaf:mbox")
    message(FATAL_ERROR "${ttl} still gives the author an e-mail address")
endif()
file(WRITE "${ttl}" "${content}")
