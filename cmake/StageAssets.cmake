# Puts the game's assets beside the built executables, as an install or an app would hold them:
# a link to every file of the source folder (an edited scene is seen without building again; a
# new file needs a build) and the asset manifest the game lists its folders by.
#   cmake -DSOURCE=<source>/assets -DSTAGE=<build>/assets [-DCOPY=1] -P cmake/StageAssets.cmake
cmake_minimum_required(VERSION 3.25)
set(manifest_name asset-manifest.txt)
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${SOURCE}" "${SOURCE}/*")
list(REMOVE_ITEM files "${manifest_name}")
list(SORT files)

foreach(file IN LISTS files)
  set(target "${SOURCE}/${file}")
  set(link "${STAGE}/${file}")
  # A browser build packs the stage into its page, and its level check reads it under node:
  # neither follows a link out of the stage, so there the stage holds copies.
  if(COPY)
    if(IS_SYMLINK "${link}" OR NOT EXISTS "${link}" OR "${target}" IS_NEWER_THAN "${link}")
      get_filename_component(folder "${link}" DIRECTORY)
      file(MAKE_DIRECTORY "${folder}")
      file(REMOVE "${link}")
      file(COPY_FILE "${target}" "${link}")
    endif()
    continue()
  endif()
  if(IS_SYMLINK "${link}")
    file(READ_SYMLINK "${link}" current)
    if(current STREQUAL target)
      continue()
    endif()
  endif()
  get_filename_component(folder "${link}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(REMOVE "${link}")
  file(CREATE_LINK "${target}" "${link}" SYMBOLIC COPY_ON_ERROR)
endforeach()

# A file taken out of the sources goes from the stage too.
file(GLOB_RECURSE staged LIST_DIRECTORIES false RELATIVE "${STAGE}" "${STAGE}/*")
foreach(file IN LISTS staged)
  if(NOT file STREQUAL manifest_name AND NOT file IN_LIST files)
    file(REMOVE "${STAGE}/${file}")
  endif()
endforeach()

list(JOIN files "\n" text)
set(text "${text}\n")
set(old "")
if(EXISTS "${STAGE}/${manifest_name}")
  file(READ "${STAGE}/${manifest_name}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${STAGE}/${manifest_name}" "${text}")
endif()
