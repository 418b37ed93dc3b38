# The web build takes its libraries from Debian too. Header-only ones come from the system's
# include folders, each reached through a folder of its own so that the browser's C library stays
# the only one in sight; tinyxml2 is compiled from its Debian source package, which scripts/web.sh
# fetches into the build tree.
set(web_include ${CMAKE_BINARY_DIR}/third_party/include)
file(MAKE_DIRECTORY ${web_include})
if(NOT EXISTS ${web_include}/rapidjson)
  file(CREATE_LINK /usr/include/rapidjson ${web_include}/rapidjson SYMBOLIC)
endif()
set(RAPIDJSON_INCLUDE_DIR ${web_include})
set(STB_INCLUDE_DIR /usr/include/stb)
foreach(header ${RAPIDJSON_INCLUDE_DIR}/rapidjson/document.h ${STB_INCLUDE_DIR}/stb_image.h)
  if(NOT EXISTS ${header})
    message(FATAL_ERROR "${header} is missing: run scripts/setup.sh")
  endif()
endforeach()

set(VELMORA_TINYXML2_SOURCE "" CACHE PATH "Folder holding tinyxml2.cpp from Debian's source package")
if(NOT EXISTS ${VELMORA_TINYXML2_SOURCE}/tinyxml2.cpp)
  message(FATAL_ERROR "tinyxml2's source is missing: build through scripts/web.sh")
endif()
add_library(velmora_tinyxml2 STATIC ${VELMORA_TINYXML2_SOURCE}/tinyxml2.cpp)
target_include_directories(velmora_tinyxml2 SYSTEM PUBLIC ${VELMORA_TINYXML2_SOURCE})
add_library(PkgConfig::TINYXML2 ALIAS velmora_tinyxml2)

# The game's exported host callbacks are JNI functions; only the JDK's headers are needed for them.
set(jdk_include /usr/lib/jvm/java-17-openjdk-amd64/include)
if(NOT EXISTS ${jdk_include}/jni.h)
  message(FATAL_ERROR "${jdk_include}/jni.h is missing: run scripts/setup.sh")
endif()
set(JNI_INCLUDE_DIRS ${jdk_include} ${jdk_include}/linux)

# No threads in the page: without cross-origin isolation a browser gives WebAssembly no shared
# memory, so the engine decodes on the main thread (TextureCache) and needs no thread library.
add_library(Threads::Threads INTERFACE IMPORTED)

# Clang warns of RapidJSON's member iterators comparing both ways round under C++20; the
# comparison is RapidJSON's own and sound.
add_compile_options(-Wno-ambiguous-reversed-operator)
