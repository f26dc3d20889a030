# The JDK of the build machine, for the Java host bridge (jni.h) and its tests (javac, libjvm). Debian's
# javac is a link into the JDK; without JAVA_HOME the JDK is found from it.
macro(runesiege_find_jdk)
  if(NOT JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
    find_program(runesiege_javac javac)
    if(runesiege_javac)
      get_filename_component(runesiege_javac_real ${runesiege_javac} REALPATH)
      get_filename_component(runesiege_jdk_bin ${runesiege_javac_real} DIRECTORY)
      get_filename_component(JAVA_HOME ${runesiege_jdk_bin} DIRECTORY)
    endif()
  endif()
  find_package(Java COMPONENTS Development QUIET)
  find_package(JNI QUIET COMPONENTS JVM)
endmacro()
