# The launcher test starts arg_recorder and reads back what it was given.
add_executable(arg_recorder ${CMAKE_CURRENT_LIST_DIR}/arg_recorder.cpp)
add_dependencies(speech_launcher_test arg_recorder)
target_compile_definitions(speech_launcher_test PRIVATE
  ARG_RECORDER="$<TARGET_FILE:arg_recorder>")
