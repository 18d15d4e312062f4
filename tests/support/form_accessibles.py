"""The main window's children as screen readers get them, in stored order, for the desktop's
check through AT-SPI and the browser's through its accessibility tree alike: the role AT-SPI
names, the role the browser's tree names, and the accessible name, trailing blanks included."""

FORM_CHILDREN = [
    ("image", "image", "Поле графика"),
    ("push button", "button", "график"),
    ("label", "LabelText", "A=  "),
    ("label", "LabelText", "B= "),
    ("label", "LabelText", "E=  "),
    ("label", "LabelText", "X=  "),
    ("text", "textbox", "A"),
    ("text", "textbox", "B"),
    ("text", "textbox", "E"),
    ("label", "LabelText", "Label5"),
    ("push button", "button", "Числовой метод"),
]
