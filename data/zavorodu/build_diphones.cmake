# Builds the engine's diphone list by asking the installed mbrola program,
# pair by pair, whether the voice holds the diphone: "_ 50", "A 80", "B 80",
# "_ 50" is synthesized and the pair is kept when mbrola does not report A-B
# unknown. It runs with -e, which reports every missing pair and goes on:
# without it mbrola stops at the first one, and when _-A is missing, A-B
# would never be asked.
#   cmake -DMBROLA=/usr/bin/mbrola -DVOICE=/usr/share/mbrola/br4/br4
#         -DOUTPUT=portug.dfn -DWORK=folder -P build_diphones.cmake
set(phonemes _ a an @ b d f g k p t v e ee en h i in j l lh m m2 n nh o on oo
    r r2 rr s s2 u un w x y z)
file(MAKE_DIRECTORY ${WORK})
# Without a working mbrola every pair would look present.
file(WRITE ${WORK}/pair.pho "_ 50\na 80\n_ 50\n")
execute_process(COMMAND ${MBROLA} ${VOICE} ${WORK}/pair.pho ${WORK}/pair.wav
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/pair.wav)
  message(FATAL_ERROR "${MBROLA} cannot synthesize with ${VOICE}")
endif()
set(list "; The diphones of the br4 voice, as the installed mbrola reports them.\n")
set(count 0)
foreach(a IN LISTS phonemes)
  foreach(b IN LISTS phonemes)
    file(WRITE ${WORK}/pair.pho "_ 50\n${a} 80\n${b} 80\n_ 50\n")
    # A run that failed says nothing of the pair: asked again, and the
    # build stops rather than count a pair it never heard of.
    foreach(try 1 2 3)
      file(REMOVE ${WORK}/pair.wav)
      execute_process(COMMAND ${MBROLA} -e ${VOICE} ${WORK}/pair.pho ${WORK}/pair.wav
                      RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
      if(rc EQUAL 0 AND EXISTS ${WORK}/pair.wav)
        break()
      endif()
    endforeach()
    if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/pair.wav)
      message(FATAL_ERROR "${MBROLA} failed on ${a}-${b}: ${rc} ${err}")
    endif()
    string(FIND "${out}${err}" " ${a}-${b} unknown" missing)
    if(missing EQUAL -1)
      string(APPEND list "${a}-${b}\n")
      math(EXPR count "${count} + 1")
    endif()
  endforeach()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "mbrola reported no diphone of ${VOICE}")
endif()
file(WRITE ${OUTPUT} "${list}")
message(STATUS "${OUTPUT}: ${count} diphones")
