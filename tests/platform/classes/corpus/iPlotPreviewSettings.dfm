object iPlotPreviewSettingsForm: TiPlotPreviewSettingsForm
  Left = 0
  Top = 0
  BorderStyle = bsDialog
  Caption = 'Settings'
  Height = 237
  Position = poScreenCenter
  Width = 419
  object MarginGroupBox: TiComponentEditorGroupBox
    Left = 8
    Top = 8
    Width = 225
    Height = 113
    Caption = 'Margin'
    TabOrder = 0
    object PrintMarginTopEdit: TiComponentEditorEdit
      Left = 82
      Top = 20
      Width = 60
      Height = 21
      TabOrder = 0
    end
    object PrintMarginLeftEdit: TiComponentEditorEdit
      Left = 12
      Top = 50
      Width = 60
      Height = 21
      TabOrder = 1
    end
    object PrintMarginRightEdit: TiComponentEditorEdit
      Left = 152
      Top = 50
      Width = 60
      Height = 21
      TabOrder = 2
    end
    object PrintMarginBottomEdit: TiComponentEditorEdit
      Left = 82
      Top = 80
      Width = 60
      Height = 21
      TabOrder = 3
    end
  end
  object PrintOrientationRadioGroup: TiComponentEditorRadioGroup
    Left = 240
    Top = 8
    Width = 163
    Height = 65
    Caption = 'Orientation'
    Items.Strings = (
      'Portrait'
      'Landscape')
    TabOrder = 1
  end
  object PrintPaperSizeLabel: TLabel
    Left = 240
    Top = 80
    Width = 52
    Height = 13
    Caption = 'Paper Size'
  end
  object PrintPaperSizeComboBox: TiComponentEditorComboBox
    Left = 240
    Top = 96
    Width = 163
    Height = 21
    Style = csDropDownList
    Items.Strings = (
      'Letter'
      'Legal'
      'A3'
      'A4'
      'A5')
    TabOrder = 2
  end
  object PrintDocumentNameLabel: TLabel
    Left = 8
    Top = 128
    Width = 83
    Height = 13
    Caption = 'Document Name'
  end
  object PrintDocumentNameEdit: TiComponentEditorEdit
    Left = 8
    Top = 144
    Width = 395
    Height = 21
    TabOrder = 3
  end
  object Button1: TiComponentEditorButton
    Left = 247
    Top = 176
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 4
  end
  object Button2: TiComponentEditorButton
    Left = 328
    Top = 176
    Width = 75
    Height = 25
    Cancel = True
    Caption = 'Cancel'
    ModalResult = 2
    TabOrder = 5
  end
end
