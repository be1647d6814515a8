# Installing and packaging. The installed tree is bin/ for the programs and share/rivetbench/ for the
# data they find through platform::dataFolder() (../share/rivetbench from the executable); nothing
# there is written by the programs. On Windows the data goes beside the programs, as in the build tree.
include(GNUInstallDirs)
if(WIN32)
  set(RIVETBENCH_INSTALL_DATADIR ${CMAKE_INSTALL_BINDIR})
else()
  set(RIVETBENCH_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/rivetbench)
endif()

# Ships files and folders into the data folder.
function(rivetbench_install_data)
  foreach(path ${ARGN})
    if(IS_DIRECTORY ${path})
      install(DIRECTORY ${path} DESTINATION ${RIVETBENCH_INSTALL_DATADIR})
    else()
      install(FILES ${path} DESTINATION ${RIVETBENCH_INSTALL_DATADIR})
    endif()
  endforeach()
endfunction()

install(TARGETS rivetbench-cfg RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
rivetbench_install_data(${PROJECT_SOURCE_DIR}/dat ${PROJECT_SOURCE_DIR}/images)
# The help as built (help/ holds its sources): the page everywhere, the compiled help on Windows,
# whose Help link opens it first.
install(FILES ${PROJECT_BINARY_DIR}/Rivetbench.html DESTINATION ${RIVETBENCH_INSTALL_DATADIR})
if(WIN32 AND RIVETBENCH_CHMCMD)
  install(FILES ${PROJECT_BINARY_DIR}/Rivetbench.chm DESTINATION ${RIVETBENCH_INSTALL_DATADIR})
endif()
# The Wine helper is a Windows program the editor hands to Wine, never runs itself: it lies with
# the data, where the editor looks for it.
if(TARGET rivetbench_wine_helper)
  install(FILES ${PROJECT_BINARY_DIR}/rivetbench-wine-helper.exe DESTINATION ${RIVETBENCH_INSTALL_DATADIR})
endif()
install(DIRECTORY ${RIVETBENCH_SAMPLE_DIR}/ DESTINATION ${RIVETBENCH_INSTALL_DATADIR}/samples/aircraft)

set(RIVETBENCH_PACKAGE_CONTACT "Rivetbench developers <rivetbench@kestrix.example>")
set(RIVETBENCH_APP_ID example.kestrix.Rivetbench)
set(RIVETBENCH_NEWS_ID example.kestrix.News)
set(packaging ${PROJECT_SOURCE_DIR}/packaging/linux)
set(generated ${PROJECT_BINARY_DIR}/packaging)

if(RIVETBENCH_GUI)
  install(TARGETS rivetbench news RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  rivetbench_install_data(${PROJECT_SOURCE_DIR}/news/kx_news.htm)
endif()

if(RIVETBENCH_GUI AND UNIX AND NOT APPLE)
  # The desktop menu: entries, the icon theme's sizes drawn from the SVG at build time, AppStream.
  add_subdirectory(${PROJECT_SOURCE_DIR}/tools/render-icon ${PROJECT_BINARY_DIR}/tools/render-icon)
  set(icon_pngs)
  foreach(icon "rivetbench|${PROJECT_SOURCE_DIR}/editor/widgets/icons/rivetbench.svg"
               "rivetbench-news|${PROJECT_SOURCE_DIR}/news/news.svg")
    string(REPLACE "|" ";" icon "${icon}")
    list(GET icon 0 name)
    list(GET icon 1 svg)
    install(FILES ${svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${name}.svg)
    foreach(size 48 128 256)
      set(png ${generated}/icons/${size}x${size}/${name}.png)
      add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}/icons/${size}x${size}
        COMMAND rivetbench-render-icon ${svg} ${size} ${png}
        DEPENDS rivetbench-render-icon ${svg} VERBATIM)
      list(APPEND icon_pngs ${png})
      install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
  endforeach()
  add_custom_target(rivetbench_icons ALL DEPENDS ${icon_pngs})

  install(FILES ${packaging}/${RIVETBENCH_APP_ID}.desktop ${packaging}/${RIVETBENCH_NEWS_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  string(TIMESTAMP RIVETBENCH_BUILD_DATE "%Y-%m-%d" UTC)
  configure_file(${packaging}/${RIVETBENCH_APP_ID}.metainfo.xml.in ${generated}/${RIVETBENCH_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${generated}/${RIVETBENCH_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

if(UNIX AND NOT APPLE)
  # The manual pages and the package's changelog, compressed as Debian's policy asks.
  string(TIMESTAMP RIVETBENCH_BUILD_TIME "%a, %d %b %Y %H:%M:%S +0000" UTC)
  configure_file(${packaging}/changelog.in ${generated}/changelog @ONLY)
  set(man_pages ${packaging}/rivetbench-cfg.1)
  if(RIVETBENCH_GUI)
    list(APPEND man_pages ${packaging}/rivetbench.1 ${packaging}/news.1)
  endif()
  foreach(plain ${man_pages} ${generated}/changelog)
    get_filename_component(name ${plain} NAME)
    add_custom_command(OUTPUT ${generated}/${name}.gz
      COMMAND gzip -9nc ${plain} > ${generated}/${name}.gz
      DEPENDS ${plain} VERBATIM)
    list(APPEND gzipped ${generated}/${name}.gz)
  endforeach()
  add_custom_target(rivetbench_docs ALL DEPENDS ${gzipped})
  list(TRANSFORM man_pages REPLACE "^.*/([^/]+)$" "${generated}/\\1.gz")
  install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${generated}/changelog.gz ${packaging}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/rivetbench)
endif()

# cpack -G DEB in the build folder: one package, the version from project().
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rivetbench)
set(CPACK_PACKAGE_VENDOR "Rivetbench developers")
set(CPACK_PACKAGE_CONTACT ${RIVETBENCH_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for simulator aircraft configuration files")
set(CPACK_PACKAGE_DESCRIPTION
    "Rivetbench opens the folder of a simulator aircraft and shows its aircraft.cfg\n"
    "as tables of named values, one page per section. A save changes only the\n"
    "values that were edited and keeps the rest of the file byte for byte, with a\n"
    "one-time backup to restore.\n"
    "The package holds the window program, the rivetbench-cfg command-line tool,\n"
    "the News reader, the parameter notes and a sample aircraft.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
if(RIVETBENCH_WEB_HOST)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${RIVETBENCH_WEB_HOST})
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
