# Gives the generated LV2 description the compressor plug-in class (lv2:CompressorPlugin).
file(GLOB ttl_files "${TTL_DIR}/dsp.ttl")
foreach(ttl IN LISTS ttl_files)
    file(READ "${ttl}" content)
    string(REPLACE "a lv2:Plugin ;" "a lv2:Plugin , lv2:CompressorPlugin ;" content "${content}")
    string(REPLACE "a lv2:Plugin," "a lv2:Plugin , lv2:CompressorPlugin," content "${content}")
    file(WRITE "${ttl}" "${content}")
endforeach()
