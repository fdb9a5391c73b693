# The workstation program of the two-process numbering test.
add_executable(numbering_worker ${CMAKE_CURRENT_LIST_DIR}/worker/numbering_worker.cpp)
target_link_libraries(numbering_worker PRIVATE orv_entry)
orv_pch(numbering_worker)
if(TARGET test_entry)
  add_dependencies(test_entry numbering_worker)
endif()
