# Two layers: high links low, and low includes a header of high.
set(VORLAN_LAYERS low high)
set(low_DIR low)
set(low_SOURCES low/a.cpp)
set(low_LINKS)
set(high_DIR high)
set(high_SOURCES high/b.cpp)
set(high_LINKS low)
