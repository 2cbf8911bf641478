import QtQuick 2.7

Image {
    id: container
    source: "Etc/busy"

    NumberAnimation on rotation {
        from: 0
        to: 360
        duration: 1200
        loops: Animation.Infinite
        running: container.visible
    }
}
