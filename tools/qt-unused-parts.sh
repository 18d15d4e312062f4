# Sourced by the scripts that build Qt for another platform: the parts of Core, Gui and Widgets
# that the program and its tests never reach, as Qt feature names, left out of those builds.
qt_unused_parts=(
    sharedmemory systemsemaphore
    pdf textodfwriter textmarkdownreader textmarkdownwriter movie sessionmanager systemtrayicon
    imageformat_ppm imageformat_xbm
    graphicsview filedialog colordialog fontdialog fontcombobox progressdialog
    errormessage wizard mdiarea calendarwidget datetimeedit dockwidget toolbox lcdnumber dial
    splashscreen textbrowser syntaxhighlighter undoview columnview datawidgetmapper
    keysequenceedit commandlinkbutton listwidget treewidget tablewidget
)
