// Tests of folders and files without write access. Root writes through any
// mode bits; such a test gives up that power first, and skips its cases
// where it cannot.
#pragma once

#include <QDir>
#include <QFile>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// Gives up root's power to write and read through modes, so that a folder's
// modes hold for this process too; no change for another user.
inline void DropFileAccessOverride()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (syscall(SYS_capget, &header, data) != 0)
        return;
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
        data[CAP_TO_INDEX(capability)].effective &= ~CAP_TO_MASK(capability);
    syscall(SYS_capset, &header, data);
}

// Whether a folder's modes hold for this process: a file cannot be made in a
// folder of `scratch` whose mode forbids it.
inline bool FolderModesHold(const QString& scratch)
{
    const QString probe = QDir(scratch).filePath(QStringLiteral("probe"));
    QDir(scratch).mkdir(QStringLiteral("probe"));
    QFile::setPermissions(probe, QFile::ReadOwner | QFile::ExeOwner);
    QFile file(probe + QStringLiteral("/file"));
    const bool refused = !file.open(QIODevice::WriteOnly);
    file.remove();
    QFile::setPermissions(probe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir(scratch).rmdir(QStringLiteral("probe"));
    return refused;
}
