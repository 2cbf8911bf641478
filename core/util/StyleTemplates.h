#pragma once

// Style-sheet templates, filled by the iUtil builders with QString::arg.
// Each is reproduced character for character; do not reformat.

namespace StyleTemplates
{

constexpr const char* kFrameLabel =
    R"css(QLabel {background-color: rgb(255, 255, 255);border-width: 1px;border-color: black;}QFrame {border: 1px solid rgb(170, 170, 170);})css";
constexpr const char* kProgressBar =
    R"css(QProgressBar {background-color: rgba(222,222,222,255);color: rgba(0,0,0,0); border-width: 0px; }QProgressBar::chunk {background-color: rgba(25,150,245,255); })css";
constexpr const char* kGrayLabel =
    R"css(QLabel {font: %1pt "%2";color:rgba(119,119,119,255);background-color:rgba(255,255,255,0);}QLabel::disabled {font: %1pt "%2";color:rgba(167,167,167,255);background-color:rgba(255,255,255,0);})css";
constexpr const char* kBoldLabel =
    R"css(QLabel {font: 75 bold %1pt "%2";color:rgba(0,0,0,255);background-color:rgba(246, 246, 246, 0);})css";
constexpr const char* kTextEdit =
    R"css(QTextEdit {font: %1pt "%2";color:rgba(121,121,121,255);border-style: solid;border-width: 0px;border-color: rgba(0,0,0,0);background-color: rgba(255, 255, 255, 0);})css";
constexpr const char* kRedRoundBtn =
    R"css(QPushButton {font: %1pt "%2";color:rgba(255,255,255,255);border-radius: 30px;background-color:rgba(187,0,25,255);})css";
constexpr const char* kLinkLabel =
    R"css(QLabel {font: 75 bold %1pt "%2";color:rgba(33,159,255,255);background-color:rgba(255,255,255,0); }QLabel:hover {border-style: solid;border-width: 0px;border-color: rgba(11,105,135,255);background-color:rgba(209,237,255,255); })css";
constexpr const char* kLinkLabelFendor =
    R"css(QLabel {font: 75 bold %1pt "%2";color:rgba(101,104,182,255);background-color:rgba(255,255,255,0); }QLabel:hover {color:rgba(255,255,255,255);border-style: solid;border-width: 0px;border-color: rgba(255,255,255,0);background-color:rgba(101,104,182,255); })css";
constexpr const char* kOutlineBtn =
    R"css(QPushButton {font: %1pt "%2";color: rgba(25, 150, 245, 255);background-color:rgba(255, 255, 255, 255);border-width: 2px;border-color: rgba(25, 150, 245, 255);border-style: solid;border-radius: 3;}QPushButton:hover {color: rgba(255, 255, 255, 255);border-style: solid;border-width: 0px;border-color: red;background-color: rgba(100, 200, 255, 255); }QPushButton:pressed {color: rgba(255, 255, 255, 255);border-style: solid;border-width: 0px;border-color: #339;background-color: rgba(25, 150, 245, 255); }QPushButton:checked {color: rgba(255, 255, 255, 255);background-color: rgba(25, 150, 245, 255);border-width: 0px;border-color: red;border-style: solid;}QPushButton:disabled {color:rgba(170,170,170,255);border-style: solid;border-width: 2px;border-color: rgba(170,170,170,255);background-color:rgba(255,255,255,255);})css";
constexpr const char* kOutlineBtnFendor =
    R"css(QPushButton {font: %1pt "%2";color: rgba(101, 104, 182, 255);background-color:rgba(255, 255, 255, 255);border-width: 2px;border-color: rgba(101, 104, 182, 255);border-style: solid;border-radius: 3;}QPushButton:hover {color: rgba(255, 255, 255, 255);border-style: solid;border-width: 0px;border-color: red;background-color: rgba(101, 104, 182, 255); }QPushButton:pressed {color: rgba(255, 255, 255, 255);border-style: solid;border-width: 0px;border-color: #339;background-color: rgba(121, 124, 202, 255); }QPushButton:checked {color: rgba(255, 255, 255, 255);background-color: rgba(101, 104, 182, 255);border-width: 0px;border-color: red;border-style: solid;}QPushButton:disabled {color:rgba(170,170,170,255);border-style: solid;border-width: 2px;border-color: rgba(170,170,170,255);background-color:rgba(255,255,255,255);})css";
constexpr const char* kLabel =
    R"css(QLabel {font: %1pt "%2";color:rgba(0,0,0,255);padding-left: %3px;background-color:rgba(255,255,255,0);}QLabel:disabled {font: %1pt "%2";color:rgba(167,167,167,255);background-color:rgba(255,255,255,0);})css";
constexpr const char* kMenuBtn =
    R"css(QPushButton {font: %1pt "%2";Text-align:left;padding-left: %3px;color:rgba(0,0,0,255);border-style: solid;border-width: 0px;border-color: rgba(0,0,0,0);background-color:rgba(246, 246, 246, 0);}QPushButton:hover {color:rgba(0,0,0,255);border-style: solid;border-width: 0px;border-color: rgba(0,0,0,0);background-color: rgba(244, 244, 244, 255);}QPushButton:checked {color:rgba(0,0,0,255);border-style: solid;border-width: 0px;border-color: rgba(0,0,0,0);background-color: rgba(222, 222, 222, 255);}QPushButton:disabled {color:rgba(167,167,167,255);border-style: solid;border-width: 1px;border-color: rgba(0,0,0,0);background-color:rgba(254,254,254,0);})css";
constexpr const char* kSubMenuBtn =
    R"css(QPushButton {font: %1pt "%2";Text-align:left;padding-left: %3px;color:rgba(0,0,0,255);border-style: solid;border-width: 0px;border-color: rgba(0,0,0,0);background-color:rgba(246, 246, 246, 0);background-image:url(:/MainMenu/NextMenu);background-repeat:none;background-position:center right;}QPushButton:hover {color:rgba(0,0,0,255);border-style: solid;border-width: 0px;border-color: rgba(0,0,0,0);background-color: rgba(244, 244, 244, 255);}QPushButton:checked {color:rgba(0,0,0,255);border-style: solid;border-width: 0px;border-color: rgba(0,0,0,0);background-color: rgba(222, 222, 222, 255);}QPushButton:disabled {color:rgba(167,167,167,255);border-style: solid;border-width: 1px;border-color: rgba(0,0,0,0);background-color:rgba(254,254,254,0);background-image:url(:/MainMenu/NextMenu1);width: 20px;height: 20px;background-repeat:none;background-position:center right;})css";
constexpr const char* kLineEdit =
    R"css(QLineEdit {font: %1pt "%2";color:rgba(185,185,185,255);padding-left: %3px;border-style: solid;border-width: 2px;border-color: rgba(221,221,221,255);border-radius: 0;background-color:rgba(255,255,255,255); }QLineEdit:focus {font: %1pt "%2";color:rgba(0,0,0,255);border: 3px solid rgb(33,159,255); })css";
constexpr const char* kLineEditFendor =
    R"css(QLineEdit {font: %1pt "%2";color:rgba(185,185,185,255);padding-left: %3px;border-style: solid;border-width: 2px;border-color: rgba(221,221,221,255);border-radius: 5;background-color:rgba(255,255,255,255); }QLineEdit:focus {font: %1pt "%2";color:rgba(0,0,0,255);border: 3px solid rgb(101,104,182); })css";
constexpr const char* kComboBox =
    R"css(QComboBox {font: %3pt %1;padding-left:10px;border-width: 2px;border-color: rgba(145, 145, 145, 255);border-style: solid;background-color: rgba(255,255,255,255); }QComboBox::drop-down {width:%2px;border-style: solid;border-width: 0px;border-color: #DADADA; }QComboBox::down-arrow {width:%2px;image: url(:/MainMenu/DropDown); })css";
constexpr const char* kComboBoxBlue =
    R"css(QComboBox {font: %3pt %1;padding-left:10px;border-width: 2px;border-color: rgba(25, 150, 245, 255);border-style: solid;background-color: rgba(255,255,255,255); }QComboBox::drop-down {width:%2px;border-style: solid;border-width: 0px;border-color: #DADADA; }QComboBox::down-arrow {width:%2px;image: url(:/MainMenu/DropDown); })css";
constexpr const char* kComboBoxFendor =
    R"css(QComboBox {font: %3pt %1;padding-left:10px;border-width: 2px;border-color: rgba(101, 104, 182, 255);border-style: solid;background-color: rgba(255,255,255,255); }QComboBox::drop-down {width:%2px;border-style: solid;border-width: 0px;border-color: #DADADA; }QComboBox::down-arrow {width:%2px;image: url(:/MainMenu/DropDown); })css";
constexpr const char* kScrollBar =
    R"css(QScrollBar:vertical{width:%1px;background-color: rgba(152, 152, 152, 255);}QScrollBar::handle:vertical{border: none;background: none;}QScrollBar::add-line:vertical{border: none;background: none;}QScrollBar::sub-line:vertical{border: none;background: none;}QScrollBar::sub-page:vertical{background-color:rgba(246, 246, 246, 255);}QScrollBar::add-page:vertical{background-color:rgba(246, 246, 246, 255);})css";
constexpr const char* kRadioBtn =
    R"css(QRadioButton {font: %1pt "%2";color:rgba(0, 0, 0, 255);background-color:rgba(25, 150, 245, 0);}QRadioButton::disabled {font: %1pt "%2";color:rgba(167, 167, 167, 255);background-color:rgba(25, 150, 245, 0);}QRadioButton::indicator::unchecked {width: %5px;height: %5px;border: %3px solid rgb(119,119,119);border-radius: %4px;background-color: white;}QRadioButton::indicator::checked {width: %5px;height: %5px;border: %3px solid rgba(25, 150, 245, 255);border-radius: %4px;background: qradialgradient(cx:0, cy:0, radius:1, fx:1, fy:1, stop:0.25 black, stop:0.3 white);}QRadioButton::indicator::disabled {width: %5px;height: %5px;font: %1pt "%2";color:rgba(167,167,167,255);background-color:rgba(255,255,255,0);border: %3px solid rgba(167, 167, 167, 255);border-radius: %4px;})css";
constexpr const char* kTabBtn =
    R"css(QPushButton {font: 75 bold %1pt "%2";color:rgba(0,0,0,255);border-bottom : 1px solid rgba(211,211,211,255);border-top-left-radius: 0px;background-color:rgba(255,255,255,255);}QPushButton:hover {font: 75 bold %1pt "%2";color:rgba(0,0,0,255);border-bottom : 1px solid rgba(211,211,211,255);border-top-left-radius: 0px;background-color:rgba(255,255,255,255);}QPushButton:checked {font: 75 bold %1pt "%2";color:rgba(255,255,255,255);border-bottom : 3px solid rgba(187,0,25,255);border-top-left-radius: 0px;background-color:rgba(187,0,25,255);})css";
constexpr const char* kColorBtn =
    R"css(QPushButton {border-style: solid;border-width: 2px;border-radius: %1px %2px;border-color: rgba(%6,%6,%6,255);background-color:rgba(%3,%4,%5,255);}QPushButton:hover {border-color: rgba(%6,%6,%6,255);background-color: rgba(%3,%4,%5,155);}QPushButton:checked {border-width: 2px;border-color: rgba(%6,%6,%6,255);background-color: rgba(%3,%4,%5,255);})css";

} // namespace StyleTemplates
