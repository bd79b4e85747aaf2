#include "ui/instructions.h"

#include <QStringList>

namespace kestran {
namespace {

const char *const EnglishLines[] = {
    "Instructions:",
    "1. Select a Profile between 1 and 99 to set automatically the ProgName, SID and TSID.",
    "2. ProgName: is the name of the service or channel. You can type the name with a maximum of "
    "11 characters.",
    "3. TS ID: It is the identifier of the Transport Stream. Its value can be modified between "
    "1-9999.",
    "4. Service ID: It is the service identifier. Enter a value between 1-9999.",
    "5. Connect a USB disk (USB memory) formatted in FAT32 filesystem to the computer.",
    "6. Press the Save button and select the USB disk drive in the dialog box.",
    "7. The program save 3 files in the root directory of the USB disk. ProgName.txt, SID.txt, "
    "TSID.txt.",
    "8. Safe extract the usb disk from the computer.",
    "9.  Turn off the modulator KESTRAN.",
    "10. Insert the memory into the USB port of the modulator.",
    "11. Turn on the modulator .",
    "12. Wait until the 7-segment display shows the configuration parameters such as frequency, "
    "channel, etc. in sequence.",
    "13. Remove the USB disk from the modulator.",
    "14. Turn the modulator off and turn on again to load the new parameters in the modulator.",
};

// Each Spanish step is written as "<n>.\t<text>".
const char *const SpanishSteps[] = {
    "Seleccione un Perfil entre 1 y 99.  Para ajustar automáticamente ProgName, SID y TSID.",
    "ProgName: es el nombre del servicio o canal. Puede modificarlo con un máximo de 11 "
    "caracteres.",
    "TS ID: Es el identificador del Transport Stream. Se puede modificar su valor entre 1-9999.",
    "ID del servicio: Es el identificador de servicio. Introduzca un valor entre 1-9999",
    "Conecte una memoria USB al ordenador formateada en FAT32.",
    "Pulse el botón Guardar y en el cuadro de diálogo seleccione la unidad de la memoria USB.",
    "El programa guardará 3 archivos en el directorio raíz de la memoria USB. ProgName.txt, "
    "SID.txt, TSID.txt.",
    "Extraer con seguridad la memoria usb del ordenador.",
    "Apagar el modulador KESTRAN.",
    "Introducir la memoria en el puerto USB del modulador.",
    "Encender el modulador.",
    "Esperar hasta que el display de 7 segmentos muestre secuencialmente los parámetros de "
    "configuración como la frecuencia, canal, etc.",
    "Extraer la memoria USB del modulador",
    "Apagar y encender el modulador para que los nuevos parámetros sean cargados por el modulador.",
};

}  // namespace

QString instructionText(Language language) {
  QStringList lines;
  if (language == Spanish) {
    lines << QStringLiteral("Instrucciones:");
    int number = 1;
    for (const char *step : SpanishSteps)
      lines << QString::number(number++) + QStringLiteral(".\t") + QString::fromUtf8(step);
  } else {
    for (const char *line : EnglishLines) lines << QString::fromUtf8(line);
  }
  return lines.join(QLatin1Char('\n'));
}

}  // namespace kestran
