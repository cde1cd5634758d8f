#pragma once
// Puts the XLSX, DOCX, ODS and ODT exporters and their style classes, with the stream exporters, in
// the class registry, so that forms may hold them; later calls do nothing (see RegisterPlatformClasses).
void RegisterExportPackageClasses();
