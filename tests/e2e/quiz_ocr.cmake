# The quiz read back by OCR: quiz_ocr draws every question and answer of
# the shipped bank as the quiz lays them out, in the quiz font, and
# tesseract must read at least 99 % of the characters right.
#   cmake -DOCR=<quiz_ocr> -DTESSERACT=<tesseract> -DBANK=<vorlenta.x>
#         -DOUT=<scratch folder> -P quiz_ocr.cmake

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})

execute_process(COMMAND ${OCR} pages ${BANK} ${OUT} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "quiz_ocr pages ended with ${rc}\n${out}${err}")
endif()

# Tesseract on one thread a page, a few pages at once (the commands of one
# execute_process run side by side).
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
if(cores LESS 1)
  set(cores 1)
endif()
file(GLOB pages ${OUT}/page_*.png)
set(batch)
set(running 0)
list(LENGTH pages left)
foreach(page ${pages})
  string(REGEX REPLACE "\\.png$" ".ocr" base "${page}")
  # One block of lines of one size.
  list(APPEND batch COMMAND ${CMAKE_COMMAND} -E env OMP_THREAD_LIMIT=1
    ${TESSERACT} ${page} ${base} --psm 6 --dpi 300 -l eng)
  math(EXPR left "${left} - 1")
  math(EXPR running "${running} + 1")
  if(running EQUAL cores OR left EQUAL 0)
    execute_process(${batch} RESULTS_VARIABLE results OUTPUT_QUIET ERROR_VARIABLE err)
    foreach(rc ${results})
      if(NOT rc EQUAL 0)
        message(FATAL_ERROR "tesseract could not read a page (${results}): ${err}")
      endif()
    endforeach()
    set(batch)
    set(running 0)
  endif()
endforeach()

execute_process(COMMAND ${OCR} score ${OUT} 99 RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message(STATUS "${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the quiz does not read back well enough (pages: ${OUT}):\n${out}${err}")
endif()
