#pragma once

// Re-labelling of a form from the current language file. Every widget and
// action that shows a language text carries the text's numeric id in a
// property, so a later call in another language finds the id again and
// re-labels captions and tooltips alike.
//
//  - kLangIdProperty: id of the caption (a window's title, a button's, label's,
//    group box's or action's text, a menu's title; on a tab page the tab's
//    text).
//  - kLangTipIdProperty: id of the tooltip (on a tab page the tab's tooltip).
//
// A property holds a number (int or text; its leading number counts, as
// "1041abc" counts 1041). Actions and widgets whose caption or tooltip is
// itself a number and that carry no property yet get the number moved into the
// property on the first call, so forms may also be designed with the ids as
// their texts.

#include <QString>

class QObject;
class QWidget;

namespace kt36 {

inline constexpr char kLangIdProperty[] = "langId";
inline constexpr char kLangTipIdProperty[] = "langTipId";

void setLangId(QObject *object, int id);
void setLangTipId(QObject *object, int id);

// Re-labels the form, its font (ids 20 and 21: font name and whole point size,
// left as designed when missing; a size outside 6 to 48 points is left as
// designed too) and every child widget and action. Nothing
// that cannot be set stops the rest; it never reports a failure.
void ApplyFormLanguage(QWidget *form);

// The caption of the form's button named "CommandClose" (or "CommandHelp")
// from CloseCaptions (HelpCaptions) of the current language.
void SetCloseCaption(QWidget *form);
void SetHelpCaption(QWidget *form);
void SetCloseHelpCaptions(QWidget *form);

} // namespace kt36
