object RzShellOpenSaveForm: TRzShellOpenSaveForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMaximize]
  Caption = 'Open'
  ClientHeight = 382
  ClientWidth = 552
  Constraints.MinHeight = 420
  Constraints.MinWidth = 560
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  KeyPreview = True
  Position = poScreenCenter
  ShowHint = True
  OnCreate = FormCreate
  OnDestroy = FormDestroy
  OnCloseQuery = FormCloseQuery
  OnKeyDown = FormKeyDown
  OnResize = FormResize
  object PnlJumps: TPanel
    Left = 0
    Top = 0
    Width = 105
    Height = 382
    Align = alLeft
    BevelOuter = bvNone
    TabOrder = 0
    object lblLookIn: TLabel
      Left = 63
      Top = 12
      Alignment = taRightJustify
      Caption = 'Look &in:'
      FocusControl = ShellCombo
    end
    object btnPlace0: TRzToolButton
      Left = 8
      Top = 39
      Width = 87
      Height = 65
      GroupIndex = 10
      AllowAllUp = True
      Images = imlPlaces
      Layout = blGlyphTop
      ShowCaption = True
      UseToolbarButtonLayout = False
      UseToolbarButtonSize = False
      UseToolbarShowCaption = False
      OnClick = btnPlaceClick
    end
    object btnPlace1: TRzToolButton
      Tag = 1
      Left = 8
      Top = 104
      Width = 87
      Height = 65
      GroupIndex = 10
      AllowAllUp = True
      Images = imlPlaces
      Layout = blGlyphTop
      ShowCaption = True
      UseToolbarButtonLayout = False
      UseToolbarButtonSize = False
      UseToolbarShowCaption = False
      OnClick = btnPlaceClick
    end
    object btnPlace2: TRzToolButton
      Tag = 2
      Left = 8
      Top = 169
      Width = 87
      Height = 65
      GroupIndex = 10
      AllowAllUp = True
      Images = imlPlaces
      Layout = blGlyphTop
      ShowCaption = True
      UseToolbarButtonLayout = False
      UseToolbarButtonSize = False
      UseToolbarShowCaption = False
      OnClick = btnPlaceClick
    end
    object btnPlace3: TRzToolButton
      Tag = 3
      Left = 8
      Top = 234
      Width = 87
      Height = 65
      GroupIndex = 10
      AllowAllUp = True
      Images = imlPlaces
      Layout = blGlyphTop
      ShowCaption = True
      UseToolbarButtonLayout = False
      UseToolbarButtonSize = False
      UseToolbarShowCaption = False
      OnClick = btnPlaceClick
    end
    object btnPlace4: TRzToolButton
      Tag = 4
      Left = 8
      Top = 299
      Width = 87
      Height = 65
      GroupIndex = 10
      AllowAllUp = True
      Images = imlPlaces
      Layout = blGlyphTop
      ShowCaption = True
      UseToolbarButtonLayout = False
      UseToolbarButtonSize = False
      UseToolbarShowCaption = False
      OnClick = btnPlaceClick
    end
  end
  object PnlWork: TPanel
    Left = 105
    Top = 0
    Width = 447
    Height = 382
    Align = alClient
    BevelOuter = bvNone
    TabOrder = 1
    object ShellCombo: TRzShellCombo
      Left = 0
      Top = 8
      Width = 253
      Height = 23
      DropDownCount = 16
      Options = [scoAutofill]
      ShellList = ShellList
      TabOrder = 1
    end
    object btnUpOneLevel: TRzToolButton
      Left = 268
      Top = 8
      Width = 23
      Height = 23
      ImageIndex = 0
      Images = imlToolbar
      OnClick = btnUpOneLevelClick
    end
    object btnShowDesktop: TRzToolButton
      Left = 299
      Top = 8
      Width = 23
      Height = 23
      Hint = 'Show Desktop'
      ImageIndex = 1
      Images = imlToolbar
      OnClick = btnShowDesktopClick
    end
    object btnCreateNewFolder: TRzToolButton
      Left = 330
      Top = 8
      Width = 23
      Height = 23
      ImageIndex = 2
      Images = imlToolbar
      OnClick = btnCreateNewFolderClick
    end
    object btnShowTree: TRzToolButton
      Left = 361
      Top = 8
      Width = 23
      Height = 23
      GroupIndex = 2
      AllowAllUp = True
      ImageIndex = 3
      Images = imlToolbar
      OnClick = btnShowTreeClick
    end
    object btnList: TRzToolButton
      Tag = 2
      Left = 392
      Top = 8
      Width = 23
      Height = 23
      GroupIndex = 1
      Down = True
      ImageIndex = 4
      Images = imlToolbar
      OnClick = ViewBtnClick
    end
    object btnDetails: TRzToolButton
      Tag = 3
      Left = 415
      Top = 8
      Width = 23
      Height = 23
      GroupIndex = 1
      ImageIndex = 5
      Images = imlToolbar
      OnClick = ViewBtnClick
    end
    object RzSplitter1: TRzSplitter
      Left = 0
      Top = 39
      Width = 441
      Height = 256
      Position = 160
      Percent = 37
      HotSpotVisible = True
      SplitterWidth = 7
      TabOrder = 2
      UpperLeftControls = (
        ShellTree)
      LowerRightControls = (
        ShellList)
      object ShellTree: TRzShellTree
        Align = alClient
        DragMode = dmAutomatic
        Options = [stoAutoFill, stoDefaultKeyHandling, stoContextMenus, stoDynamicRefresh]
        SelectionPen.Color = clBtnShadow
        TabStop = False
      end
      object ShellList: TRzShellList
        Align = alClient
        Options = [sloAutoFill, sloDefaultKeyHandling, sloContextMenus, sloDynamicRefresh]
        PopupMenu = LvPopup
        OnFolderChanged = ShellListFolderChanged
      end
    end
    object PnlEdits: TRzPanel
      Left = 0
      Top = 292
      Width = 447
      Height = 90
      Align = alBottom
      BorderOuter = fsNone
      TabOrder = 0
      object lblFileName: TLabel
        Left = 0
        Top = 10
        Caption = 'File &name:'
        FocusControl = edtFileName
      end
      object lblFilesOfType: TLabel
        Left = 0
        Top = 38
        Caption = 'Files of &type:'
        FocusControl = cbxFileTypes
      end
      object edtFileName: TRzEdit
        Left = 80
        Top = 6
        Width = 277
        Height = 21
        TabOrder = 0
        OnChange = edtFileNameChange
      end
      object cbxFileName: TRzComboBox
        Left = 80
        Top = 6
        Width = 277
        Height = 21
        TabOrder = 5
        TabStop = False
        Visible = False
      end
      object cbxFileTypes: TRzComboBox
        Left = 80
        Top = 34
        Width = 277
        Height = 21
        Style = csDropDownList
        TabOrder = 1
        OnSelEndOk = cbxFileTypesSelEndOk
      end
      object chkReadOnly: TRzCheckBox
        Left = 80
        Top = 60
        Width = 105
        Height = 15
        Caption = 'Open as &read-only'
        TabOrder = 2
        OnClick = chkReadOnlyClick
      end
      object btnOpen: TRzBitBtn
        Left = 364
        Top = 5
        Height = 23
        Caption = '&Open'
        Default = True
        ModalResult = 1
        TabOrder = 3
      end
      object btnCancel: TRzBitBtn
        Left = 364
        Top = 33
        Height = 23
        Cancel = True
        Caption = 'Cancel'
        ModalResult = 2
        TabOrder = 4
      end
      object btnHelp: TRzBitBtn
        Left = 364
        Top = 60
        Height = 23
        Caption = '&Help'
        TabOrder = 6
        Visible = False
        OnClick = btnHelpClick
      end
    end
  end
  object LvPopup: TPopupMenu
    object View1Mitm: TMenuItem
      Caption = '&View'
      object LargeIcons1Mitm: TMenuItem
        Caption = 'Lar&ge icons'
        Enabled = False
        GroupIndex = 1
        RadioItem = True
        OnClick = ViewBtnClick
      end
      object Smallicons1MItm: TMenuItem
        Tag = 1
        Caption = 'S&mall icons'
        Enabled = False
        GroupIndex = 1
        RadioItem = True
        OnClick = ViewBtnClick
      end
      object List1Mitm: TMenuItem
        Tag = 2
        Caption = '&List'
        Checked = True
        GroupIndex = 1
        RadioItem = True
        OnClick = ViewBtnClick
      end
      object Details1Mitm: TMenuItem
        Tag = 3
        Caption = '&Details'
        GroupIndex = 1
        RadioItem = True
        OnClick = ViewBtnClick
      end
    end
    object N1: TMenuItem
      Caption = '-'
    end
    object Paste1Mitm: TMenuItem
      Caption = '&Paste'
      OnClick = Paste1MitmClick
    end
    object N3: TMenuItem
      Caption = '-'
    end
    object New1Mitm: TMenuItem
      Caption = 'Ne&w'
      object Folder1Mitm: TMenuItem
        Caption = '&Folder'
        OnClick = btnCreateNewFolderClick
      end
    end
    object N2: TMenuItem
      Caption = '-'
    end
    object Properties1Mitm: TMenuItem
      Caption = 'P&roperties'
      OnClick = Properties1MitmClick
    end
  end
  object imlPlaces: TImageList
    Height = 32
    Width = 32
  end
  object imlToolbar: TImageList
  end
end
