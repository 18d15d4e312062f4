#pragma once
// Qt's platform for the browser hands nothing to the browser's accessibility tree, where the
// page's screen readers look: there its windows are one canvas. On a page the windows'
// accessible objects are copied into the canvas's own content, which the browser exposes as the
// canvas's children, so that readers find what the desktop platforms hand theirs: each object
// an element of the matching role (a button, a text field with its text, a label, an image, an
// alert with its buttons), named and described as Qt names and describes it, and the object
// with the focus the canvas's active descendant.

// From now on, on a page, the visible windows are copied after every event that may change them
// (shown, hidden, focused, a key, a click or a soft keyboard's text handled). Elsewhere this
// does nothing.
void MirrorAccessiblesOnPage();
