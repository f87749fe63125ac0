# Run by `cmake --install`: writes the menu entry with the program's path
# under the prefix of this install and puts it in the applications folder.
# The install step sets ASC_DESKTOP_TEMPLATE, ASC_DESKTOP_WORK, ASC_BINDIR and
# ASC_APPLICATIONS_DIR before it runs this.
if(IS_ABSOLUTE "${ASC_BINDIR}")
  set(ASC_EXEC "${ASC_BINDIR}/ascensores")
else()
  set(ASC_EXEC "${CMAKE_INSTALL_PREFIX}/${ASC_BINDIR}/ascensores")
endif()
if(IS_ABSOLUTE "${ASC_APPLICATIONS_DIR}")
  set(applications "${ASC_APPLICATIONS_DIR}")
else()
  set(applications "${CMAKE_INSTALL_PREFIX}/${ASC_APPLICATIONS_DIR}")
endif()
configure_file("${ASC_DESKTOP_TEMPLATE}" "${ASC_DESKTOP_WORK}/ascensores.desktop" @ONLY)
file(INSTALL "${ASC_DESKTOP_WORK}/ascensores.desktop" DESTINATION "${applications}")
