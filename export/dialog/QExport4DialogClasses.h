#pragma once
// Registers the export dialog's classes and its two form texts (the export form and the progress
// window), with the exporters the export form holds; safe to call more than once.

void RegisterExportDialogClasses();
