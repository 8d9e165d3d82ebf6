# Gives the generated LV2 description the compressor plug-in class (lv2:CompressorPlugin).
set(ttl "${TTL_DIR}/dsp.ttl")
file(READ "${ttl}" content)
string(REPLACE "a lv2:Plugin ;" "a lv2:Plugin , lv2:CompressorPlugin ;" content "${content}")
file(WRITE "${ttl}" "${content}")
