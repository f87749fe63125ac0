# Run by `cmake --install`: writes the menu entry with the program's path
# under the prefix of this install and puts it in the applications folder.
# The install step sets ASC_DESKTOP_TEMPLATE, ASC_DESKTOP_WORK, ASC_BINDIR and
# ASC_APPLICATIONS_DIR before it runs this.
if(IS_ABSOLUTE "${ASC_BINDIR}")
  set(ASC_EXEC "${ASC_BINDIR}/ascensores")
else()
  set(ASC_EXEC "${CMAKE_INSTALL_PREFIX}/${ASC_BINDIR}/ascensores")
endif()
# A path with a character that the Exec key reserves goes in double quotes,
# as the desktop entry format asks: inside them ", `, $ and \ take a
# backslash, and every backslash is doubled once more by the format's string
# escapes; a % is written %% so that it is no field code.
string(REPLACE "%" "%%" ASC_EXEC "${ASC_EXEC}")
if(ASC_EXEC MATCHES "[] \t\"'\\><~|&;$*?#()`[]")
  string(REPLACE "\\" "\\\\\\\\" quoted "${ASC_EXEC}")
  string(REPLACE "\"" "\\\\\"" quoted "${quoted}")
  string(REPLACE "`" "\\\\`" quoted "${quoted}")
  string(REPLACE "$" "\\\\$" quoted "${quoted}")
  set(ASC_EXEC "\"${quoted}\"")
endif()

if(IS_ABSOLUTE "${ASC_APPLICATIONS_DIR}")
  set(applications "${ASC_APPLICATIONS_DIR}")
else()
  set(applications "${CMAKE_INSTALL_PREFIX}/${ASC_APPLICATIONS_DIR}")
endif()
# Written in a folder of this install's own: installs to other prefixes from
# the same build may run at the same time.
string(RANDOM LENGTH 16 run)
set(work "${ASC_DESKTOP_WORK}/${run}")
configure_file("${ASC_DESKTOP_TEMPLATE}" "${work}/ascensores.desktop" @ONLY)
file(INSTALL "${work}/ascensores.desktop" DESTINATION "${applications}")
file(REMOVE_RECURSE "${work}")
