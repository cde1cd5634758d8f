object ExportForm: TForm
  Left = 0
  Top = 0
  Width = 640
  Height = 480
  Caption = 'Export'
  object laSkipRecCount_01: TLabel
    Left = 10
    Top = 10
    Caption = 'x'
  end
  object edSkipRecCount: TEdit
    Left = 20
    Top = 10
    Width = 50
    Height = 21
  end
  object laSkipRecCount_02: TLabel
    Left = 80
    Top = 10
    Caption = 'x'
  end
  object rbExportOnly: TRadioButton
    Left = 10
    Top = 40
    Width = 30
    Height = 17
    Caption = 'x'
  end
  object edExportRecCount: TEdit
    Left = 44
    Top = 40
    Width = 50
    Height = 21
  end
  object laExportRecCount_02: TLabel
    Left = 98
    Top = 40
    Caption = 'x'
  end
  object laHTMLCSSFileName: TLabel
    Left = 10
    Top = 70
    Caption = 'x'
  end
  object edHTMLCSSFileName: TEdit
    Left = 20
    Top = 70
    Width = 120
    Height = 21
  end
  object bvHTMLCSSFileName: TBevel
    Left = 150
    Top = 70
    Width = 24
    Height = 22
  end
  object btnHTMLCSSFileName: TSpeedButton
    Left = 151
    Top = 71
    Width = 22
    Height = 20
  end
  object chkXlsxUseBorder: TCheckBox
    Left = 10
    Top = 100
    Width = 120
    Height = 17
    Caption = 'x'
  end
  object chkDocxUseBorder: TCheckBox
    Left = 140
    Top = 100
    Width = 120
    Height = 17
    Caption = 'x'
  end
  object btnXlsxWrapText: TSpeedButton
    Left = 270
    Top = 100
    Width = 80
    Height = 22
    Caption = 'x'
  end
  object pbDocxSample: TPaintBox
    Left = 360
    Top = 100
    Width = 100
    Height = 40
  end
  object rgRTFStripType: TRadioGroup
    Left = 10
    Top = 130
    Width = 120
    Height = 80
    Caption = 'x'
    ItemIndex = 1
    Items.Strings = (
      'a'
      'b'
      'c')
  end
  object rgXLSStripType: TRadioGroup
    Left = 140
    Top = 130
    Width = 120
    Height = 80
    Caption = 'x'
    Items.Strings = (
      'a')
  end
  object rgXLSFunction: TRadioGroup
    Left = 270
    Top = 130
    Width = 120
    Height = 120
    Caption = 'x'
    ItemIndex = 0
    Items.Strings = (
      'a'
      'b')
  end
  object cbxColumnAlign: TComboBox
    Left = 10
    Top = 260
    Width = 100
    Height = 21
    ItemIndex = 0
    Items.Strings = (
      'a')
  end
  object cbPDFPageFormat: TComboBox
    Left = 120
    Top = 260
    Width = 100
    Height = 21
  end
  object pcPages: TPageControl
    Left = 10
    Top = 300
    Width = 200
    Height = 80
    ActivePage = tshPDF
    object tshPDF: TTabSheet
      Caption = 'x'
    end
  end
  object bStart: TButton
    Left = 400
    Top = 400
    Width = 100
    Height = 25
    Caption = 'x'
  end
  object pmTools: TPopupMenu
    object miSaveOptions: TMenuItem
      Caption = 'x'
    end
  end
end
