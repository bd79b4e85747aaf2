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
        <source>Instructions</source>
        <translation>Instrucciones</translation>
    </message>
    <message>
        <source>The modulator reads 11 bytes of the name. A letter such as &quot;ñ&quot; takes two of them, so a name with such letters holds fewer than 11.</source>
        <translation>El modulador lee 11 bytes del nombre. Una letra como «ñ» ocupa dos de ellos, así que un nombre con esas letras tiene menos de 11.</translation>
    </message>
</context>
<context>
    <name>kestran::SaveBoxes</name>
    <message>
        <source>Save anyway?</source>
        <translation>¿Guardar de todos modos?</translation>
    </message>
    <message>
        <source>Save the three parameter files in %1 anyway?</source>
        <translation>¿Guardar de todos modos los tres archivos de parámetros en %1?</translation>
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
        <source>%1 does not answer, and the save to it has not ended: the parameter files on it may be incomplete.
Close anyway? The program may stay in memory until the USB disk is pulled out.</source>
        <translation>%1 no responde y el guardado no ha terminado: los archivos de parámetros pueden estar incompletos.
¿Cerrar de todos modos? El programa puede seguir en memoria hasta que se retire la memoria USB.</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>&amp;Wait</source>
        <translation>&amp;Esperar</translation>
    </message>
</context>
<context>
    <name>kestran::SaveStatusStrip</name>
    <message>
        <source>Eject</source>
        <translation>Expulsar</translation>
    </message>
    <message>
        <source>Ejecting %1…</source>
        <translation>Expulsando %1…</translation>
    </message>
    <message>
        <source>Saving to %1…</source>
        <translation>Guardando en %1…</translation>
    </message>
    <message>
        <source>Closing once the save to %1 ends…</source>
        <translation>Se cerrará al terminar de guardar en %1…</translation>
    </message>
    <message>
        <source>Checking %1…</source>
        <translation>Comprobando %1…</translation>
    </message>
</context>
<context>
    <name>kestran::StickWords</name>
    <message>
        <source>%1 on %2 is a folder, not a file.</source>
        <translation>%1 en %2 es una carpeta, no un archivo.</translation>
    </message>
    <message>
        <source>%1 is formatted as %2. The KESTRAN reads only USB sticks formatted as FAT32, so it would not find these files.</source>
        <translation>%1 está formateado como %2. El KESTRAN solo lee memorias USB formateadas como FAT32, así que no encontraría estos archivos.</translation>
    </message>
    <message>
        <source>To make a stick it reads, format one of up to 32 GB as FAT32 with Windows (formatting erases it).</source>
        <translation>Para tener una memoria que lea, formatee una de hasta 32 GB como FAT32 con Windows (formatear la borra).</translation>
    </message>
    <message>
        <source>%1 on %2 is a link, not a file.</source>
        <translation>%1 en %2 es un enlace, no un archivo.</translation>
    </message>
    <message>
        <source>%1 on %2 is a second name of another file on it.</source>
        <translation>%1 en %2 es un segundo nombre de otro archivo de la memoria.</translation>
    </message>
    <message>
        <source>%1 on %2 is a file of another disk mounted over it.</source>
        <translation>%1 en %2 es un archivo de otro disco montado encima.</translation>
    </message>
    <message>
        <source>%1 on %2 is a pipe, a device or a socket, not a file.</source>
        <translation>%1 en %2 es una tubería, un dispositivo o un socket, no un archivo.</translation>
    </message>
    <message>
        <source>The USB disk at %1 is gone or does not answer.</source>
        <translation>La memoria USB de %1 ya no está o no responde.</translation>
    </message>
    <message>
        <source>Plug it in again, then save again.</source>
        <translation>Vuelva a conectarla y guarde de nuevo.</translation>
    </message>
    <message>
        <source>%1 only lists the drives; it is not a USB disk.</source>
        <translation>%1 solo muestra las unidades; no es una memoria USB.</translation>
    </message>
    <message>
        <source>Pick the USB disk itself.</source>
        <translation>Elija la propia memoria USB.</translation>
    </message>
    <message>
        <source>There is no folder %1.</source>
        <translation>No existe la carpeta %1.</translation>
    </message>
    <message>
        <source>Plug the USB disk in and pick it again.</source>
        <translation>Conecte la memoria USB y elíjala de nuevo.</translation>
    </message>
    <message>
        <source>%1 is not a disk but a view of the system (%2).</source>
        <translation>%1 no es un disco sino una vista del sistema (%2).</translation>
    </message>
    <message>
        <source>Pick the USB disk.</source>
        <translation>Elija la memoria USB.</translation>
    </message>
    <message>
        <source>%1 is on the computer&apos;s own system disk, not on a USB disk.</source>
        <translation>%1 está en el disco del sistema del propio ordenador, no en una memoria USB.</translation>
    </message>
    <message>
        <source>%1 is not a mounted USB disk: the files would go to %2 on this computer.</source>
        <translation>%1 no es una memoria USB montada: los archivos irían a %2, en este ordenador.</translation>
    </message>
    <message>
        <source>The service name %1 does not fit the 11 bytes the modulator reads.</source>
        <translation>El nombre del servicio %1 no cabe en los 11 bytes que lee el modulador.</translation>
    </message>
    <message>
        <source>The Service ID %1 is not a number from 1 to 9999.</source>
        <translation>El Service ID %1 no es un número del 1 al 9999.</translation>
    </message>
    <message>
        <source>The TS ID %1 is not a number from 1 to 9999.</source>
        <translation>El TS ID %1 no es un número del 1 al 9999.</translation>
    </message>
    <message>
        <source>Remove or rename it on the USB disk, then save again.</source>
        <translation>Bórrelo o cámbiele el nombre en la memoria USB y guarde de nuevo.</translation>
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
        <source>The format of %1 could not be checked; the KESTRAN reads only USB sticks formatted as FAT32.</source>
        <translation>No se pudo comprobar el formato de %1; el KESTRAN solo lee memorias USB formateadas como FAT32.</translation>
    </message>
    <message>
        <source>The service name %1 holds a control character or a line break, which no service name holds.</source>
        <translation>El nombre del servicio %1 contiene un carácter de control o un salto de línea, que ningún nombre de servicio lleva.</translation>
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
        <source>Close it, then eject again.</source>
        <translation>Ciérrelo y expulse de nuevo.</translation>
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
        <source>Not ejected.</source>
        <translation>No expulsada.</translation>
    </message>
    <message>
        <source>Not ejected: %1</source>
        <translation>No expulsada: %1</translation>
    </message>
    <message>
        <source>%1: written and checked.</source>
        <translation>%1: escrito y comprobado.</translation>
    </message>
    <message>
        <source>%1: written, but it could not be read back: %2 (error %3)</source>
        <translation>%1: escrito, pero no se ha podido volver a leer: %2 (error %3)</translation>
    </message>
    <message>
        <source>%1: written, but it did not read back as written: %2 (error %3)</source>
        <translation>%1: escrito, pero no se ha leído tal como se escribió: %2 (error %3)</translation>
    </message>
    <message>
        <source>%1: not written: %2 (error %3)</source>
        <translation>%1: no escrito: %2 (error %3)</translation>
    </message>
    <message>
        <source>Saved and checked: %1</source>
        <translation>Guardado y comprobado: %1</translation>
    </message>
    <message>
        <source>Saved and checked: %1 (%2: the modulator will not read it)</source>
        <translation>Guardado y comprobado: %1 (%2: el modulador no lo leerá)</translation>
    </message>
    <message>
        <source>These parameter files could not be saved:</source>
        <translation>No se han podido guardar estos archivos de parámetros:</translation>
    </message>
    <message>
        <source>The USB disk is not ready for the modulator. Check the disk and save again.</source>
        <translation>La memoria USB no está lista para el modulador. Compruebe la memoria y guarde de nuevo.</translation>
    </message>
    <message>
        <source>Another save to %1 is still running.</source>
        <translation>Todavía se está guardando otra configuración en %1.</translation>
    </message>
    <message>
        <source>Wait for it to end, then save again.</source>
        <translation>Espere a que termine y guarde de nuevo.</translation>
    </message>
    <message>
        <source>%1 could not be locked against another save at the same time.</source>
        <translation>No se ha podido reservar %1 frente a otro guardado simultáneo.</translation>
    </message>
    <message>
        <source>Check that the USB disk can be read, then save again.</source>
        <translation>Compruebe que la memoria USB se puede leer y guarde de nuevo.</translation>
    </message>
    <message>
        <source>%1 does not answer yet. Do not pull it out.</source>
        <translation>%1 aún no responde. No retire la memoria.</translation>
    </message>
    <message>
        <source>Row %1 of the plan, column %2:</source>
        <translation>Fila %1 del plan, columna %2:</translation>
    </message>
    <message>
        <source>%1 is not a profile or a range of profiles such as 1-8.</source>
        <translation>%1 no es un perfil ni un intervalo de perfiles como 1-8.</translation>
    </message>
    <message>
        <source>%1 goes beyond the profiles, which run from 1 to 99.</source>
        <translation>%1 se sale de los perfiles, que van del 1 al 99.</translation>
    </message>
    <message>
        <source>Profile %1 is listed twice: each set goes to one stick.</source>
        <translation>El perfil %1 aparece dos veces: cada juego va a una sola memoria.</translation>
    </message>
    <message>
        <source>No profiles were given: list them as 1-8 or 1-4,7,9-12.</source>
        <translation>No se han indicado perfiles: escríbalos como 1-8 o 1-4,7,9-12.</translation>
    </message>
    <message>
        <source>The plan %1 is not UTF-8 text. Save it from the spreadsheet as &quot;CSV UTF-8&quot; and try again.</source>
        <translation>El plan %1 no es texto UTF-8. Guárdelo desde la hoja de cálculo como &quot;CSV UTF-8&quot; y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>The plan %1 is empty.</source>
        <translation>El plan %1 está vacío.</translation>
    </message>
    <message>
        <source>Row %1 of the plan:</source>
        <translation>Fila %1 del plan:</translation>
    </message>
    <message>
        <source>A field opens a quote (&quot;) that is never closed.</source>
        <translation>Un campo abre unas comillas (&quot;) que nunca se cierran.</translation>
    </message>
    <message>
        <source>The plan&apos;s header names the column %1 twice.</source>
        <translation>La cabecera del plan nombra dos veces la columna %1.</translation>
    </message>
    <message>
        <source>The plan&apos;s first row must name its columns: profile, or name, sid and tsid (and note, if wanted).</source>
        <translation>La primera fila del plan debe nombrar sus columnas: profile, o name, sid y tsid (y note, si se quiere).</translation>
    </message>
    <message>
        <source>It holds more fields than the header names; a value with a separator (%1) in it must be quoted.</source>
        <translation>Tiene más campos de los que nombra la cabecera; un valor que contenga el separador (%1) debe ir entre comillas.</translation>
    </message>
    <message>
        <source>The profile %1 is not a number from 1 to 99.</source>
        <translation>El perfil %1 no es un número del 1 al 99.</translation>
    </message>
    <message>
        <source>It is empty, and the row gives no profile to take the value from.</source>
        <translation>Está vacía y la fila no da ningún perfil del que tomar el valor.</translation>
    </message>
    <message>
        <source>It holds the same set as row %1: each set goes to one stick.</source>
        <translation>Tiene el mismo juego que la fila %1: cada juego va a una sola memoria.</translation>
    </message>
    <message>
        <source>The plan %1 lists no sets.</source>
        <translation>El plan %1 no contiene ningún juego.</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>desconocido</translation>
    </message>
    <message>
        <source>%1 was in before the batch began, so it is not taken: take it out and insert it again to use it.</source>
        <translation>%1 ya estaba conectada antes de empezar la tanda, así que no se usa: retírela y vuelva a conectarla para usarla.</translation>
    </message>
    <message>
        <source>Insert a stick for set %1 of %2: %3</source>
        <translation>Conecte una memoria para el juego %1 de %2: %3</translation>
    </message>
    <message>
        <source>Stick %1 (serial %2) at %3.</source>
        <translation>Memoria %1 (número de serie %2) en %3.</translation>
    </message>
    <message>
        <source>This stick already holds set %1 (%2): take it out.</source>
        <translation>Esta memoria ya tiene el juego %1 (%2): retírela.</translation>
    </message>
    <message>
        <source>Nothing written: take it out and insert a FAT32 stick for set %1.</source>
        <translation>No se ha escrito nada: retírela y conecte una memoria FAT32 para el juego %1.</translation>
    </message>
    <message>
        <source>Nothing written: take it out; set %1 waits for the next stick.</source>
        <translation>No se ha escrito nada: retírela; el juego %1 espera a la siguiente memoria.</translation>
    </message>
    <message>
        <source>Set %1 of %2 saved and checked on %3 (serial %4), ejected: take it out.</source>
        <translation>Juego %1 de %2 guardado y comprobado en %3 (número de serie %4), expulsada: retírela.</translation>
    </message>
    <message>
        <source>Set %1 of %2 failed on %3 (serial %4): take it out; the batch goes on with the next set.</source>
        <translation>El juego %1 de %2 ha fallado en %3 (número de serie %4): retírela; la tanda sigue con el juego siguiente.</translation>
    </message>
    <message>
        <source>%1 is gone.</source>
        <translation>%1 ya no está.</translation>
    </message>
    <message>
        <source>Batch: %1 of %2 sets saved and checked.</source>
        <translation>Tanda: %1 de %2 juegos guardados y comprobados.</translation>
    </message>
    <message>
        <source>Set %1: %2, saved and checked on %3 (serial %4).</source>
        <translation>Juego %1: %2, guardado y comprobado en %3 (número de serie %4).</translation>
    </message>
    <message>
        <source>Set %1: %2, saved and checked on %3 (serial %4), not ejected.</source>
        <translation>Juego %1: %2, guardado y comprobado en %3 (número de serie %4), sin expulsar.</translation>
    </message>
    <message>
        <source>Set %1: %2, FAILED on %3 (serial %4).</source>
        <translation>Juego %1: %2, HA FALLADO en %3 (número de serie %4).</translation>
    </message>
    <message>
        <source>Set %1: %2, not done.</source>
        <translation>Juego %1: %2, sin hacer.</translation>
    </message>
    <message>
        <source>Not saved: set %1. To run them again: %2</source>
        <translation>Sin guardar: juego %1. Para repetirlos: %2</translation>
    </message>
    <message>
        <source>Not saved: set %1 (the plan&apos;s row %2); run those rows again.</source>
        <translation>Sin guardar: juego %1 (fila %2 del plan); repita esas filas.</translation>
    </message>
    <message>
        <source>%1 received between sticks: the batch ends here.</source>
        <translation>%1 recibida entre memorias: la tanda termina aquí.</translation>
    </message>
    <message>
        <source>Set %1 of %2 saved and checked on %3 (serial %4), not ejected: eject it, then take it out.</source>
        <translation>Juego %1 de %2 guardado y comprobado en %3 (número de serie %4), sin expulsar: expúlsela y retírela.</translation>
    </message>
    <message>
        <source>Saved and checked: %1 (its format could not be checked: the modulator reads only FAT32)</source>
        <translation>Guardado y comprobado: %1 (no se pudo comprobar su formato: el modulador solo lee FAT32)</translation>
    </message>
    <message>
        <source>Plug the USB disk in again, then choose its folder.</source>
        <translation>Conecte de nuevo la memoria USB y elija su carpeta.</translation>
    </message>
    <message>
        <source>no service name</source>
        <translation>sin nombre de servicio</translation>
    </message>
    <message>
        <source>Saved and checked: %1 · SID %2 · TS ID %3 on %4</source>
        <translation>Guardado y comprobado: %1 · SID %2 · TS ID %3 en %4</translation>
    </message>
    <message>
        <source>Saved and checked: %1 · SID %2 · TS ID %3 on %4 (%5: the modulator will not read it)</source>
        <translation>Guardado y comprobado: %1 · SID %2 · TS ID %3 en %4 (%5: el modulador no lo leerá)</translation>
    </message>
    <message>
        <source>Saved and checked: %1 · SID %2 · TS ID %3 on %4 (its format could not be checked: the modulator reads only FAT32)</source>
        <translation>Guardado y comprobado: %1 · SID %2 · TS ID %3 en %4 (no se pudo comprobar su formato: el modulador solo lee FAT32)</translation>
    </message>
    <message>
        <source>Nothing was saved.</source>
        <translation>No se ha guardado nada.</translation>
    </message>
    <message>
        <source>Its old bytes were put back.</source>
        <translation>Se restituyó su contenido anterior.</translation>
    </message>
    <message>
        <source>Its old bytes were put back, but the stick reported a fault while they were written.</source>
        <translation>Se restituyó su contenido anterior, pero la memoria informó de un fallo al escribirlo.</translation>
    </message>
    <message>
        <source>It still holds its old bytes.</source>
        <translation>Conserva su contenido anterior.</translation>
    </message>
    <message>
        <source>It is now empty.</source>
        <translation>Ahora está vacío.</translation>
    </message>
    <message>
        <source>It now holds only part of the new bytes.</source>
        <translation>Ahora contiene solo una parte del contenido nuevo.</translation>
    </message>
    <message>
        <source>It reads back as the new bytes, but the stick reported a fault.</source>
        <translation>Se lee con el contenido nuevo, pero la memoria informó de un fallo.</translation>
    </message>
    <message>
        <source>It now holds other bytes.</source>
        <translation>Ahora contiene otros datos.</translation>
    </message>
    <message>
        <source>What it holds now could not be read.</source>
        <translation>No se pudo leer lo que contiene ahora.</translation>
    </message>
    <message>
        <source>%1: not written: %2 %3 %4 (error %5)</source>
        <translation>%1: no escrito: %2 %3 %4 (error %5)</translation>
    </message>
    <message>
        <source>Its old bytes could not be put back.</source>
        <translation>No se pudo restituir su contenido anterior.</translation>
    </message>
    <message>
        <source>%1: not written: %2 %3 (error %4)</source>
        <translation>%1: no escrito: %2 %3 (error %4)</translation>
    </message>
    <message>
        <source>The stick failed while writing.</source>
        <translation>La memoria falló al escribir.</translation>
    </message>
    <message>
        <source>The stick became write-protected while writing.</source>
        <translation>La memoria quedó protegida contra escritura al escribir.</translation>
    </message>
    <message>
        <source>The stick was removed while writing.</source>
        <translation>Se retiró la memoria al escribir.</translation>
    </message>
    <message>
        <source>The stick reported a fault while writing.</source>
        <translation>La memoria informó de un fallo al escribir.</translation>
    </message>
</context>
</TS>
