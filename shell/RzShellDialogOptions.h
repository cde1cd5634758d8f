#pragma once
// The open/save options shared by the save dialog component, its form and the rules that decide
// whether typed names may close the form. Bit numbers are stored values: keep their order.

#include "platform/system/Set.h"

enum TRzOpenSaveOption {
  osoAllowMultiselect,
  osoCreatePrompt,
  osoExtensionDifferent,  // output: the accepted name's extension is not the default one
  osoFileMustExist,
  osoHideReadOnly,
  osoNoChangeDir,
  osoNoDereferenceLinks,
  osoNoReadOnlyReturn,
  osoNoTestFileCreate,
  osoNoValidate,
  osoOverwritePrompt,
  osoReadOnly,
  osoPathMustExist,
  osoShareAware,
  osoShowHelp,
  osoAllowTree,
  osoShowTree,
  osoShowHints,
  osoHideFoldersInListWhenTreeVisible,
  osoOleDrag,
  osoOleDrop,
  osoShowHidden,
  osoFilesCanBeFolders
};
using TRzOpenSaveOptions = Set<TRzOpenSaveOption>;
