<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Folder</source>
        <comment>All other platforms</comment>
        <translation>Carpeta</translation>
    </message>
    <message>
        <source>Drive</source>
        <translation>Unidad</translation>
    </message>
    <message>
        <source>File Folder</source>
        <comment>Match Windows Explorer</comment>
        <translation>Carpeta de archivos</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Profile up/down</source>
        <translation>Perfil arriba/abajo</translation>
    </message>
    <message>
        <source>KESTRAN web site</source>
        <translation>Sitio web de KESTRAN</translation>
    </message>
    <message>
        <source>The stick is write-protected.</source>
        <translation>La memoria está protegida contra escritura.</translation>
    </message>
    <message>
        <source>The stick is full.</source>
        <translation>La memoria está llena.</translation>
    </message>
    <message>
        <source>The stick was removed.</source>
        <translation>Se ha retirado la memoria.</translation>
    </message>
    <message>
        <source>The stick does not answer: it was removed or is faulty.</source>
        <translation>La memoria no responde: se ha retirado o está averiada.</translation>
    </message>
    <message>
        <source>The stick did not keep what was written.</source>
        <translation>La memoria no ha conservado lo que se escribió.</translation>
    </message>
    <message>
        <source>The stick does not allow this file to be written.</source>
        <translation>La memoria no permite escribir este archivo.</translation>
    </message>
    <message>
        <source>The file could not be written.</source>
        <translation>No se ha podido escribir el archivo.</translation>
    </message>
    <message>
        <source>These parameter files could not be saved:</source>
        <translation>No se han podido guardar estos archivos de parámetros:</translation>
    </message>
    <message>
        <source>%1: %2 (error %3)</source>
        <translation>%1: %2 (error %3)</translation>
    </message>
    <message>
        <source>The USB disk is not ready for the modulator. Check the disk and save again.</source>
        <translation>La memoria USB no está lista para el modulador. Compruebe la memoria y guarde de nuevo.</translation>
    </message>
    <message>
        <source>%1 is on the computer&apos;s own system disk, not on a USB disk.
Save the three parameter files in %1 anyway?</source>
        <translation>%1 está en el disco del sistema del propio ordenador, no en una memoria USB.
¿Guardar de todos modos los tres archivos de parámetros en %1?</translation>
    </message>
    <message>
        <source>%1 is not a mounted USB disk: the files would go to %2 on this computer.
Save the three parameter files in %2 anyway?</source>
        <translation>%1 no es una memoria USB montada: los archivos irían a %2, en este ordenador.
¿Guardar de todos modos los tres archivos de parámetros en %2?</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>%1 only lists the drives; it is not a USB disk. Nothing was saved.
Press Save again and pick the USB disk itself.</source>
        <translation>%1 solo muestra las unidades; no es una memoria USB. No se ha guardado nada.
Pulse Guardar de nuevo y elija la propia memoria USB.</translation>
    </message>
    <message>
        <source>%1 is not a disk but a view of the system (%2). Nothing was saved.
Press Save again and pick the USB disk.</source>
        <translation>%1 no es un disco sino una vista del sistema (%2). No se ha guardado nada.
Pulse Guardar de nuevo y elija la memoria USB.</translation>
    </message>
    <message>
        <source>Another save to %1 is still running. Nothing was saved.
Wait for it to end, then press Save again.</source>
        <translation>Todavía se está guardando otra configuración en %1. No se ha guardado nada.
Espere a que termine y pulse Guardar de nuevo.</translation>
    </message>
</context>
<context>
    <name>kestran::SaveStatusStrip</name>
    <message>
        <source>Saved and checked: %1</source>
        <translation>Guardado y comprobado: %1</translation>
    </message>
    <message>
        <source>Eject</source>
        <translation>Expulsar</translation>
    </message>
    <message>
        <source>Ejecting %1…</source>
        <translation>Expulsando %1…</translation>
    </message>
    <message>
        <source>The USB disk can be removed now.</source>
        <translation>Ya puede retirar la memoria USB.</translation>
    </message>
    <message>
        <source>A file on the USB disk is open.</source>
        <translation>Archivo abierto en la memoria.</translation>
    </message>
    <message>
        <source>Not allowed to eject the USB disk.</source>
        <translation>No tiene permiso para expulsarla.</translation>
    </message>
    <message>
        <source>Use the system&apos;s eject, then remove it.</source>
        <translation>Expúlsela desde el sistema y retírela.</translation>
    </message>
    <message>
        <source>Not ejected: %1</source>
        <translation>No expulsada: %1</translation>
    </message>
</context>
</TS>
