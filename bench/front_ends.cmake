# Front-end benchmarks: the CPU that real-time waits cost (pacing_cpu.sh
# runs pacing_probe under /usr/bin/time) and the time from a retrace to the
# frame on the window.
add_executable(pacing_probe ${CMAKE_CURRENT_LIST_DIR}/pacing_probe.cpp)
target_link_libraries(pacing_probe PRIVATE vga400_platform)

find_package(SDL2 QUIET)
if(VGA400_WINDOW AND SDL2_FOUND)
  add_executable(window_bench ${CMAKE_CURRENT_LIST_DIR}/window_bench.cpp)
  target_link_libraries(window_bench PRIVATE vga400_vga vga400_platform benchmark::benchmark_main)
endif()
