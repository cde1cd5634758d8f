/*
 * Gives the enumeration values of the plot's published properties their names. The work sits in
 * the initializer of a function-local static, so it runs on the first call and later calls return
 * at once.
 */
#include "charting/plot/iPlotTypes.h"

#include "platform/classes/Properties.h"
#include "platform/graphics/GraphicsObjects.h"
#include "platform/graphics/Printer.h"

void RegisterPlotTypes() {
  static const bool registered = [] {
    RegisterChartingTypes();
    // Pen and brush styles are named with their classes' tables.
    TPen::StaticClassInfo();
    TBrush::StaticClassInfo();
    // In this and the following lists the names stand in the order of the enumerators in the
    // header and carry no numbers, so a value inserted there needs its name at the same place
    // here.
    RegisterEnum<TPrinterOrientation>({u"poPortrait", u"poLandscape"});
    RegisterEnum<TiPlotCartesianStyle>({u"ipcsNone", u"ipcsMaster", u"ipcsChild"});
    RegisterEnum<TiPlotFormStyle>({u"ipfsModal", u"ipfsStayOnTop"});
    RegisterEnum<TiPlotExportFormat>({u"ipefMetaFile", u"ipefBitmap", u"ipefJPEG"});
    RegisterEnum<TiPlotReferenceType>({u"iprtDataView", u"iprtChannel", u"iprtXChannelYDataView", u"iprtXDataViewYChannel"});
    RegisterEnum<TiPlotReferenceIndividual>({u"ipriDataView", u"ipriChannel", u"ipriAuto"});
    RegisterEnum<TiPlotImageFormatStyle>({u"ipifBitmap", u"ipifEnhancedMetaFile", u"ipifJPEG", u"ipifPNG"});
    RegisterEnum<TiPlotDataFileColumnSeparator>({u"ipdfcsTab", u"ipdfcsComma"});
    RegisterEnum<TiPlotDataFileFormat>({u"ipdffText", u"ipdffCompactInterval"});
    RegisterEnum<TiPlotDataPointStatus>({u"ipdpsValid", u"ipdpsNull", u"ipdpsEmpty"});
    return true;
  }();
  (void)registered;
}
