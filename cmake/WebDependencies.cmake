# The web build's libraries: compiled by scripts/web-libs.sh with emscripten into one prefix
# (SKIDLOT_WEB_PREFIX), given here the same target names as the desktop's packages so the layers
# link them unchanged. The browser has no fontconfig (the fonts ship with the game), no OpenGL
# loader (WebGL 2 is OpenGL ES 3.0) and no threads.
set(SKIDLOT_WEB_PREFIX "" CACHE PATH "The libraries built for the web (scripts/web-libs.sh prints it)")
if(NOT EXISTS "${SKIDLOT_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "SKIDLOT_WEB_PREFIX must name the prefix scripts/web-libs.sh built")
endif()
set(web_lib "${SKIDLOT_WEB_PREFIX}/lib")
set(web_include "${SKIDLOT_WEB_PREFIX}/include")

function(skidlot_web_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(libs "")
  foreach(lib ${ARGN})
    list(APPEND libs "${web_lib}/lib${lib}.a")
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${web_include}"
                                           INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

skidlot_web_library(SQLite::SQLite3 sqlite3)
skidlot_web_library(nlohmann_json::nlohmann_json)
skidlot_web_library(glm::glm)
skidlot_web_library(PkgConfig::GMPXX gmpxx gmp)
# SDL2's headers are included both as <SDL.h> and as <SDL2/SDL.h>.
skidlot_web_library(PkgConfig::SDL2 SDL2_ttf freetype SDL2_image SDL2_mixer SDL2)
set_property(TARGET PkgConfig::SDL2 APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${web_include}/SDL2")
skidlot_web_library(PkgConfig::FONTCONFIG)
skidlot_web_library(PkgConfig::EPOXY)
skidlot_web_library(Threads::Threads)

add_library(skidlot_bullet INTERFACE)
target_include_directories(skidlot_bullet INTERFACE "${web_include}/bullet")
target_link_libraries(skidlot_bullet INTERFACE "${web_lib}/libBulletDynamics.a" "${web_lib}/libBulletCollision.a"
                                               "${web_lib}/libLinearMath.a")

# Headers the web compiler's C++ library lacks (coroutines under std, floating-point charconv).
target_include_directories(skidlot_flags SYSTEM BEFORE INTERFACE "${CMAKE_SOURCE_DIR}/web/compat")
target_compile_options(skidlot_flags INTERFACE -Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension)

# C++ exceptions are caught (the game catches bad numbers and bad JSON); the desktop build
# catches them too.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
