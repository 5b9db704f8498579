# Performance figures of the real game under Xvfb: start-up to the first intro frame, and the
# processor use while each screen waits for the player. `cmake --build <dir> --target perf_figures`
if(TARGET vorlan)
  add_custom_target(perf_figures
    COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/perf/idle_cpu.py $<TARGET_FILE:vorlan>
            ${CMAKE_SOURCE_DIR}/assets
    DEPENDS vorlan USES_TERMINAL)
endif()
