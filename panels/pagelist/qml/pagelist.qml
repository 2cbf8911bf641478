import QtQuick 2.7
import QtQuick.Controls 2.0
import QtQml.Models 2.2
import QtGraphicalEffects 1.0
import "." as Local

Rectangle {
    id: pageList
    width: 640
    height: 480
    color: "transparent"

    property bool mbImageClicked: true
    property bool mbSelect: false
    property int thumbnail_width: 160
    property int thumbnail_height: 90
    property int thumbnailMargin: 8
    property real dpiRatio: 1
    property int selectMode: 0
    property bool page_dragging: false
    property bool enable_drag: true
    property int lastX: -1
    property int move_distance: 0
    property bool moved: false
    // Shader effects need a hardware scene graph; without one the corners stay square.
    property bool effects: true

    signal qmlCurrentItemChanged(int currentIndex)
    signal qmlMultiSelectChanged(int index)
    signal qmlOrderChanged(string newOrder, int srcIndex)

    function setSize(_width, _height, _thumbnail_width, _thumbnail_height) {
        width = _width
        height = _height
        thumbnail_width = _thumbnail_width
        thumbnail_height = _thumbnail_height
        thumbnailMargin = 8 * dpiRatio
        return 1
    }
    function setCurrentIndex(currentIndex) {
        listview.currentIndex = currentIndex
    }
    function showBusyIndicator(show) {
        busyIndicator.visible = show
    }
    function enableDrag(enable) {
        enable_drag = enable
    }

    Local.BusyIndicator {
        id: busyIndicator
        objectName: "busyIndicator"
        scale: 0.8 * dpiRatio
        visible: false
        anchors.centerIn: parent
        z: Infinity
    }

    ListView {
        id: listview
        objectName: "listview"
        height: thumbnail_height + 30 * dpiRatio + 25 * dpiRatio
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 8 * dpiRatio
        anchors.rightMargin: 8 * dpiRatio
        orientation: Qt.Horizontal
        spacing: 8 * dpiRatio
        model: visualModel
        delegate: listviewDelegate
        highlightMoveVelocity: 100000
        focus: true

        onCurrentIndexChanged: {
            if (!page_dragging)
                pageList.qmlCurrentItemChanged(listview.currentIndex)
        }

        moveDisplaced: Transition {
            NumberAnimation { properties: "x,y"; duration: 200; easing.type: Easing.OutQuint }
        }

        ScrollBar.horizontal: ScrollBar {
            id: scroll
            objectName: "scroll"
            hoverEnabled: true
            active: hovered || pressed
            orientation: Qt.Horizontal
            size: listview.width / listview.contentWidth
            height: 15 * dpiRatio
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            // A pixel of rounding is no content out of view.
            visible: listview.contentWidth - listview.width > 1
            background: Rectangle { radius: 10; color: "black" }
            contentItem: Rectangle { radius: 10; color: "white" }
        }

        VisualDataModel {
            id: visualModel
            model: myModel
            delegate: listviewDelegate
        }

        Component {
            id: listviewDelegate

            MouseArea {
                id: dragArea
                property bool held: false
                property int srcIndex: -1
                width: thumbnail_width
                height: thumbnail_height + 30 * dpiRatio

                onClicked: {
                    if (!page_dragging && index >= 0)
                        listview.currentIndex = index
                }
                onWheel: {
                    if (wheel.angleDelta.y > 0)
                        scroll.increase()
                    else
                        scroll.decrease()
                }
                onXChanged: {
                    if (moved)
                        return
                    console.log("1. onXChanged: " + ", move_distance : " + move_distance + ", x : " + x
                                + ", lastX : " + lastX)
                    if (lastX >= 0) {
                        move_distance += Math.abs(x - lastX)
                        if (move_distance > 10 * dpiRatio)
                            moved = true
                    }
                    lastX = x
                    console.log("2. onXChanged: " + ", move_distance : " + move_distance + ", x : " + x
                                + ", lastX : " + lastX)
                }

                Rectangle {
                    id: content
                    width: thumbnail_width
                    height: thumbnail_height + 30 * dpiRatio
                    color: "transparent"
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.verticalCenter: parent.verticalCenter
                    opacity: dragArea.held ? 0.5 : 1

                    Drag.active: dragArea.held
                    Drag.source: dragArea
                    Drag.hotSpot.x: width / 2
                    Drag.hotSpot.y: height / 2

                    states: State {
                        when: dragArea.held
                        ParentChange { target: content; parent: listview }
                        AnchorChanges {
                            target: content
                            anchors.horizontalCenter: undefined
                            anchors.verticalCenter: undefined
                        }
                    }

                    Image {
                        id: thumbnailImage
                        x: 0
                        y: 30 * dpiRatio
                        width: thumbnail_width
                        height: thumbnail_height
                        source: path
                        fillMode: Image.PreserveAspectFit
                        opacity: 1
                        layer.enabled: effects
                        layer.effect: OpacityMask {
                            maskSource: Rectangle {
                                x: 0
                                y: 30 * dpiRatio
                                width: thumbnail_width
                                height: thumbnail_height
                                radius: thumbnailMargin
                            }
                        }
                    }

                    Image {
                        id: img_check
                        x: thumbnailMargin
                        y: 30 * dpiRatio + thumbnailMargin
                        width: 32 * dpiRatio
                        height: 32 * dpiRatio
                        source: selected ? "Etc/notelist_check" : "Etc/notelist_uncheck"
                        MouseArea {
                            anchors.fill: parent
                            onPressed: {
                                console.log("image index = " + index)
                                pageList.qmlMultiSelectChanged(index)
                            }
                        }
                    }

                    Image {
                        id: img_hand
                        x: thumbnail_width - 30 * dpiRatio - thumbnailMargin
                        y: 30 * dpiRatio + thumbnailMargin
                        width: 32 * dpiRatio
                        height: 32 * dpiRatio
                        source: "Etc/notelist_move"
                        MouseArea {
                            anchors.fill: parent
                            drag.target: dragArea.held ? content : undefined
                            drag.axis: Drag.XAxis
                            onPressed: {
                                if (!mbImageClicked)
                                    return
                                console.log("onPressed!!! mbImageClicked == true")
                                mbImageClicked = false
                                img_hand.source = "Etc/notelist_move_down"
                                listview.interactive = false
                                if (enable_drag) {
                                    dragArea.held = true
                                    page_dragging = true
                                    dragArea.srcIndex = index
                                }
                            }
                            onReleased: {
                                if (mbImageClicked)
                                    return
                                console.log("onReleased!!! mbImageClicked == false")
                                mbImageClicked = true
                                img_hand.source = "Etc/notelist_move"
                                listview.interactive = true
                                if (page_dragging) {
                                    dragArea.held = false
                                    page_dragging = false
                                    var newOrder = ""
                                    for (var i = 0; i < visualModel.items.count; ++i)
                                        newOrder += visualModel.items.get(i).model.name + ","
                                    pageList.qmlOrderChanged(newOrder, dragArea.srcIndex)
                                    dragArea.srcIndex = -1
                                }
                                lastX = -1
                                move_distance = 0
                                moved = false
                            }
                        }
                    }

                    Rectangle {
                        id: thumbnailRect
                        x: 0
                        y: 30 * dpiRatio
                        width: thumbnail_width
                        height: thumbnail_height
                        radius: thumbnailMargin
                        color: "transparent"
                        border.width: curSelected ? 2 * dpiRatio : 1 * dpiRatio
                        border.color: curSelected ? "black" : "gray"
                    }

                    Text {
                        y: 0
                        height: 30 * dpiRatio
                        anchors.horizontalCenter: parent.horizontalCenter
                        verticalAlignment: Text.AlignVCenter
                        text: name
                        font.pixelSize: 20 * dpiRatio
                    }
                }

                DropArea {
                    anchors.fill: parent
                    onEntered: {
                        var from = drag.source.DelegateModel.itemsIndex
                        var to = dragArea.DelegateModel.itemsIndex
                        visualModel.items.move(from, to)
                        console.log("DropArea:onEntered: " + from + " " + to + " " + moved)
                        if (!moved)
                            return
                        var idx = dragArea.DelegateModel.itemsIndex
                        var e = thumbnail_width / 4
                        console.log("scrollEdgeSize : " + e + ", listview.contentX " + listview.contentX
                                    + ", listview.width " + listview.width + ", dragArea.x : " + dragArea.x)
                        if (dragArea.x < listview.contentX + e) {
                            console.log("left edge")
                            if (idx > 0)
                                listview.currentIndex = idx - 1
                        } else if (dragArea.x + dragArea.width > listview.contentX + listview.width - e) {
                            console.log("right edge")
                            if (idx < listview.count - 1)
                                listview.currentIndex = idx + 1
                        }
                    }
                }
            }
        }
    }
}
