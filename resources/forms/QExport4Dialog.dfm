object QExport4DialogF: TQExport4DialogF
  Left = 0
  Top = 0
  BorderStyle = bsDialog
  Caption = 'Export dialog'
  ClientHeight = 475
  ClientWidth = 469
  Font.Name = 'MS Sans Serif'
  Font.Height = -11
  Position = poScreenCenter
  object paFileName: TPanel
    Left = 0
    Top = 0
    Width = 469
    Height = 70
    Align = alTop
    BevelOuter = bvNone
    TabOrder = 0
    object laFileName: TLabel
      Left = 8
      Top = 8
      Width = 90
      Height = 13
      Caption = 'Destination file'
    end
    object edFileName: TEdit
      Left = 8
      Top = 24
      Width = 365
      Height = 21
      TabOrder = 0
    end
    object bBrowse: TButton
      Left = 380
      Top = 22
      Width = 81
      Height = 25
      Caption = 'Select...'
      TabOrder = 1
    end
    object chShowFile: TCheckBox
      Left = 8
      Top = 50
      Width = 200
      Height = 17
      Caption = 'Open file after export'
      Checked = True
      State = cbChecked
      TabOrder = 2
    end
    object chPrintFile: TCheckBox
      Left = 230
      Top = 50
      Width = 200
      Height = 17
      Caption = 'Print file after export'
      TabOrder = 3
    end
  end
  object paButtons: TPanel
    Left = 0
    Top = 439
    Width = 469
    Height = 36
    Align = alBottom
    BevelOuter = bvNone
    TabOrder = 2
    object bTools: TButton
      Left = 8
      Top = 6
      Width = 81
      Height = 25
      Caption = 'Tools...'
      TabOrder = 0
    end
    object bStart: TButton
      Left = 290
      Top = 6
      Width = 87
      Height = 25
      Caption = '&Start Export'
      Default = True
      TabOrder = 1
    end
    object bCancel: TButton
      Left = 382
      Top = 6
      Width = 79
      Height = 25
      Cancel = True
      Caption = '&Close'
      ModalResult = 2
      TabOrder = 2
    end
  end
  object Pages: TPageControl
    Left = 0
    Top = 70
    Width = 469
    Height = 369
    Align = alClient
    TabOrder = 1
    object tshExportType: TTabSheet
      Caption = 'Export &Type'
      object pcExportType: TPageControl
        Left = 0
        Top = 0
        Width = 461
        Height = 341
        Align = alClient
        TabOrder = 0
        object tshExportFormats: TTabSheet
          Caption = '&Formats'
          object rgExportType: TRadioGroup
            Left = 6
            Top = 4
            Width = 441
            Height = 300
            Caption = '  Export to  '
            Columns = 3
            TabOrder = 0
          end
        end
        object tshExportOptions: TTabSheet
          Caption = '&Options'
          object gbExportConstraints: TGroupBox
            Left = 6
            Top = 4
            Width = 441
            Height = 200
            Caption = ' Constraints '
            TabOrder = 0
            object chGoToFirstRecord: TCheckBox
              Left = 12
              Top = 20
              Width = 250
              Height = 17
              Caption = 'Go to the first record'
              TabOrder = 0
            end
            object chCurrentRecordOnly: TCheckBox
              Left = 12
              Top = 42
              Width = 250
              Height = 17
              Caption = 'Current record only'
              TabOrder = 1
            end
            object chExportEmpty: TCheckBox
              Left = 12
              Top = 64
              Width = 250
              Height = 17
              Caption = 'Allow export empty data source'
              TabOrder = 2
            end
            object laSkipRecCount_01: TLabel
              Left = 12
              Top = 92
              Width = 40
              Height = 13
              Caption = 'Skip'
            end
            object edSkipRecCount: TEdit
              Left = 60
              Top = 88
              Width = 60
              Height = 21
              Text = '0'
              TabOrder = 3
            end
            object laSkipRecCount_02: TLabel
              Left = 128
              Top = 92
              Width = 60
              Height = 13
              Caption = 'record(s)'
            end
            object rbExportAllRecords: TRadioButton
              Left = 12
              Top = 120
              Width = 200
              Height = 17
              Caption = 'Export all records'
              Checked = True
              TabOrder = 4
            end
            object rbExportOnly: TRadioButton
              Left = 12
              Top = 144
              Width = 100
              Height = 17
              Caption = 'Export only'
              TabOrder = 5
            end
            object edExportRecCount: TEdit
              Left = 116
              Top = 142
              Width = 60
              Height = 21
              Enabled = False
              Text = '0'
              TabOrder = 6
            end
            object laExportRecCount_02: TLabel
              Left = 184
              Top = 146
              Width = 60
              Height = 13
              Caption = 'record(s)'
              Enabled = False
            end
          end
        end
      end
    end
    object tshFields: TTabSheet
      Caption = 'F&ields'
      object laAvailableFields: TLabel
        Left = 6
        Top = 6
        Width = 80
        Height = 13
        Caption = 'Available fields:'
      end
      object lstAvailableFields: TListView
        Left = 6
        Top = 22
        Width = 200
        Height = 284
        Columns = <
          item
            Caption = 'Field name'
            Width = 195
          end
          item
            Caption = 'Display label'
            Width = 0
          end>
        ReadOnly = True
        RowSelect = True
        TabOrder = 0
        ViewStyle = vsReport
      end
      object bAddOneExportedField: TButton
        Left = 213
        Top = 60
        Width = 35
        Height = 25
        Caption = '>'
        TabOrder = 1
      end
      object bAddAllExportedField: TButton
        Left = 213
        Top = 90
        Width = 35
        Height = 25
        Caption = '>>'
        TabOrder = 2
      end
      object bDelOneExportedField: TButton
        Left = 213
        Top = 140
        Width = 35
        Height = 25
        Caption = '<'
        TabOrder = 3
      end
      object bDelAllExportedField: TButton
        Left = 213
        Top = 170
        Width = 35
        Height = 25
        Caption = '<<'
        TabOrder = 4
      end
      object laExportedFields: TLabel
        Left = 255
        Top = 6
        Width = 80
        Height = 13
        Caption = 'Exported fields:'
      end
      object lstExportedFields: TListView
        Left = 255
        Top = 22
        Width = 200
        Height = 284
        Columns = <
          item
            Caption = 'Field name'
            Width = 195
          end
          item
            Caption = 'Display label'
            Width = 0
          end>
        ReadOnly = True
        RowSelect = True
        TabOrder = 5
        ViewStyle = vsReport
      end
      object chShowDisplayLabel: TCheckBox
        Left = 6
        Top = 314
        Width = 200
        Height = 17
        Caption = 'Show Display Label'
        TabOrder = 6
      end
    end
    object tshFormats: TTabSheet
      Caption = '&Formats'
      object gbStandardFormats: TGroupBox
        Left = 6
        Top = 2
        Width = 449
        Height = 196
        Caption = ' Common '
        object laIntegerFormat: TLabel
          Left = 10
          Top = 20
          Width = 80
          Height = 13
          Caption = 'Integer'
        end
        object edIntegerFormat: TEdit
          Left = 100
          Top = 16
          Width = 110
          Height = 21
          TabOrder = 0
        end
        object laFloatFormat: TLabel
          Left = 10
          Top = 46
          Width = 80
          Height = 13
          Caption = 'Float'
        end
        object edFloatFormat: TEdit
          Left = 100
          Top = 42
          Width = 110
          Height = 21
          TabOrder = 1
        end
        object laDateFormat: TLabel
          Left = 10
          Top = 72
          Width = 80
          Height = 13
          Caption = 'Date'
        end
        object edDateFormat: TEdit
          Left = 100
          Top = 68
          Width = 110
          Height = 21
          TabOrder = 2
        end
        object laTimeFormat: TLabel
          Left = 10
          Top = 98
          Width = 80
          Height = 13
          Caption = 'Time'
        end
        object edTimeFormat: TEdit
          Left = 100
          Top = 94
          Width = 110
          Height = 21
          TabOrder = 3
        end
        object laDateTimeFormat: TLabel
          Left = 10
          Top = 124
          Width = 80
          Height = 13
          Caption = 'DateTime'
        end
        object edDateTimeFormat: TEdit
          Left = 100
          Top = 120
          Width = 110
          Height = 21
          TabOrder = 4
        end
        object laCurrencyFormat: TLabel
          Left = 10
          Top = 150
          Width = 80
          Height = 13
          Caption = 'Currency'
        end
        object edCurrencyFormat: TEdit
          Left = 100
          Top = 146
          Width = 110
          Height = 21
          TabOrder = 5
        end
        object laBooleanTrue: TLabel
          Left = 222
          Top = 20
          Width = 80
          Height = 13
          Caption = 'Boolean True'
        end
        object edBooleanTrue: TEdit
          Left = 310
          Top = 16
          Width = 128
          Height = 21
          TabOrder = 6
        end
        object laBooleanFalse: TLabel
          Left = 222
          Top = 46
          Width = 80
          Height = 13
          Caption = 'Boolean False'
        end
        object edBooleanFalse: TEdit
          Left = 310
          Top = 42
          Width = 128
          Height = 21
          TabOrder = 7
        end
        object laNullString: TLabel
          Left = 222
          Top = 72
          Width = 80
          Height = 13
          Caption = 'Null string'
        end
        object edNullString: TEdit
          Left = 310
          Top = 68
          Width = 128
          Height = 21
          TabOrder = 8
        end
        object gbSeparators: TGroupBox
          Left = 218
          Top = 94
          Width = 224
          Height = 96
          Caption = ' Separators '
          TabOrder = 9
          object laDecimalSeparator: TLabel
            Left = 8
            Top = 16
            Width = 100
            Height = 13
            Caption = 'Decimal'
          end
          object edDecimalSeparator: TEdit
            Left = 8
            Top = 30
            Width = 60
            Height = 21
            TabOrder = 0
          end
          object laThousandSeparator: TLabel
            Left = 114
            Top = 16
            Width = 100
            Height = 13
            Caption = 'Thousand'
          end
          object edThousandSeparator: TEdit
            Left = 114
            Top = 30
            Width = 60
            Height = 21
            TabOrder = 1
          end
          object laDateSeparator: TLabel
            Left = 8
            Top = 54
            Width = 100
            Height = 13
            Caption = 'Date'
          end
          object edDateSeparator: TEdit
            Left = 8
            Top = 68
            Width = 60
            Height = 21
            TabOrder = 2
          end
          object laTimeSeparator: TLabel
            Left = 114
            Top = 54
            Width = 100
            Height = 13
            Caption = 'Time'
          end
          object edTimeSeparator: TEdit
            Left = 114
            Top = 68
            Width = 60
            Height = 21
            TabOrder = 3
          end
        end
      end
      object gbUserFormat: TGroupBox
        Left = 6
        Top = 202
        Width = 449
        Height = 134
        Caption = ' User formats '
        TabOrder = 10
        object cbxFormatFields: TComboBox
          Left = 8
          Top = 16
          Width = 140
          Height = 21
          Style = csDropDownList
          TabOrder = 0
        end
        object cbxUserFormats: TComboBox
          Left = 154
          Top = 16
          Width = 196
          Height = 21
          TabOrder = 1
        end
        object bAddUserFormat: TButton
          Left = 356
          Top = 14
          Width = 84
          Height = 25
          Caption = '&Add'
          TabOrder = 2
        end
        object lstUserFormats: TListView
          Left = 8
          Top = 42
          Width = 342
          Height = 84
          Columns = <
            item
              Caption = 'Field'
              Width = 142
            end
            item
              Alignment = taCenter
              Caption = '='
              Width = 30
            end
            item
              Caption = 'Format'
              Width = 142
            end>
          ReadOnly = True
          RowSelect = True
          TabOrder = 3
          ViewStyle = vsReport
        end
        object bEditUserFormat: TButton
          Left = 356
          Top = 42
          Width = 84
          Height = 25
          Caption = '&Edit'
          TabOrder = 4
        end
        object bDeleteUserFormat: TButton
          Left = 356
          Top = 70
          Width = 84
          Height = 25
          Caption = '&Delete'
          TabOrder = 5
        end
        object bClearUserFormats: TButton
          Left = 356
          Top = 98
          Width = 84
          Height = 25
          Caption = 'C&lear'
          TabOrder = 6
        end
      end
    end
    object tshHeaderFooter: TTabSheet
      Caption = 'Hea&der && Footer'
      object laHeader: TLabel
        Left = 8
        Top = 6
        Width = 80
        Height = 13
        Caption = 'Header text:'
      end
      object memHeader: TMemo
        Left = 8
        Top = 22
        Width = 442
        Height = 140
        TabOrder = 0
      end
      object laFooter: TLabel
        Left = 8
        Top = 170
        Width = 80
        Height = 13
        Caption = 'Footer text:'
      end
      object memFooter: TMemo
        Left = 8
        Top = 186
        Width = 442
        Height = 140
        TabOrder = 1
      end
    end
    object tshCaptions: TTabSheet
      Caption = '&Captions'
      object chAllowCaptions: TCheckBox
        Left = 8
        Top = 6
        Width = 150
        Height = 17
        Caption = 'Allow captions'
        Checked = True
        State = cbChecked
        TabOrder = 0
      end
      object laCaptionRow: TLabel
        Left = 240
        Top = 8
        Width = 70
        Height = 13
        Caption = 'Caption row'
        Visible = False
      end
      object edCaptionRow: TEdit
        Left = 320
        Top = 4
        Width = 60
        Height = 21
        Text = '-1'
        TabOrder = 1
        Visible = False
      end
      object sgrCaptions: TStringGrid
        Left = 0
        Top = 26
        Width = 461
        Height = 314
        ColCount = 2
        DefaultRowHeight = 19
        FixedCols = 1
        FixedRows = 1
        Options = [goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goColSizing, goEditing]
        RowCount = 2
        TabOrder = 2
      end
      object cbxColumnAlign: TComboBox
        Left = 300
        Top = 60
        Width = 80
        Height = 21
        Style = csDropDownList
        TabOrder = 3
        Visible = False
      end
      object edColumnWidth: TEdit
        Left = 300
        Top = 90
        Width = 60
        Height = 21
        TabOrder = 4
        Visible = False
      end
      object udColumnWidth: TUpDown
        Left = 360
        Top = 90
        Width = 16
        Height = 20
        Associate = edColumnWidth
        Max = 1000
        TabOrder = 5
        Visible = False
      end
    end
    object tshRTF: TTabSheet
      Caption = 'Word / RTF Options'
      object pcRTF: TPageControl
        Left = 0
        Top = 0
        Width = 461
        Height = 341
        Align = alClient
        TabOrder = 0
        object tsRTFDataStyles: TTabSheet
          Caption = 'Data Styles'
          object pcRTFStyles: TPageControl
            Left = 4
            Top = 4
            Width = 172
            Height = 300
            TabOrder = 0
            object tsRTFBaseStyles: TTabSheet
              Caption = 'Base Styles'
              object lstRTFBaseStyles: TListView
                Left = 0
                Top = 0
                Width = 164
                Height = 272
                Align = alClient
                Columns = <
                  item
                    Caption = 'Style'
                    Width = 140
                  end>
                HideSelection = False
                MultiSelect = True
                ReadOnly = True
                RowSelect = True
                ShowColumnHeaders = False
                SmallImages = ilXLSStyles
                TabOrder = 0
                ViewStyle = vsReport
              end
            end
            object tsRTFStripStyles: TTabSheet
              Caption = 'Strip Styles'
              object tbRTFStripStyles: TToolBar
                Left = 0
                Top = 0
                Width = 164
                Height = 24
                ButtonWidth = 26
                Images = ilXLSStyles
                ShowHint = True
                TabOrder = 0
                object tbtAddRTFStyle: TToolButton
                  Left = 0
                  Top = 0
                  ImageIndex = 4
                end
                object tbtDelRTFStyle: TToolButton
                  Left = 26
                  Top = 0
                  ImageIndex = 5
                end
                object tbtMoveRTFStyleUp: TToolButton
                  Left = 52
                  Top = 0
                  ImageIndex = 12
                end
                object tbtMoveRTFStyleDown: TToolButton
                  Left = 78
                  Top = 0
                  ImageIndex = 13
                end
                object tbsRTFStyles: TToolButton
                  Left = 104
                  Top = 0
                  Width = 8
                  Style = tbsSeparator
                end
                object tbtLoadRTFStyle: TToolButton
                  Left = 112
                  Top = 0
                  ImageIndex = 14
                end
                object tbtSaveRTFStyle: TToolButton
                  Left = 138
                  Top = 0
                  ImageIndex = 15
                end
              end
              object lstRTFStripStyles: TListView
                Left = 0
                Top = 26
                Width = 164
                Height = 180
                Columns = <
                  item
                    Caption = 'Style'
                    Width = 140
                  end>
                HideSelection = False
                ReadOnly = True
                RowSelect = True
                ShowColumnHeaders = False
                SmallImages = ilXLSStyles
                TabOrder = 1
                ViewStyle = vsReport
              end
              object rgRTFStripType: TRadioGroup
                Left = 0
                Top = 210
                Width = 164
                Height = 60
                Caption = ' Strip type '
                Columns = 3
                ItemIndex = 0
                Items.Strings = (
                  'None'
                  'Col'
                  'Row')
                TabOrder = 2
              end
            end
          end
          object laRTFFont: TLabel
            Left = 184
            Top = 8
            Width = 40
            Height = 13
            Caption = 'Font'
          end
          object cbRTFFont: TComboBox
            Left = 184
            Top = 24
            Width = 170
            Height = 21
            Style = csDropDownList
            TabOrder = 1
          end
          object laRTFFontSize: TLabel
            Left = 362
            Top = 8
            Width = 40
            Height = 13
            Caption = 'Size'
          end
          object cbRTFFontSize: TComboBox
            Left = 362
            Top = 24
            Width = 50
            Height = 21
            Items.Strings = (
              '8'
              '9'
              '10'
              '11'
              '12'
              '14'
              '16'
              '18'
              '20'
              '22'
              '24'
              '26'
              '28'
              '36'
              '48'
              '72')
            TabOrder = 2
          end
          object paRTFStyleButtons: TPanel
            Left = 184
            Top = 52
            Width = 260
            Height = 52
            BevelOuter = bvNone
            TabOrder = 3
            object bRTFFontBold: TSpeedButton
              Left = 0
              Top = 0
              Width = 23
              Height = 22
              AllowAllUp = True
              Caption = 'B'
              GroupIndex = 1
            end
            object bRTFFontItalic: TSpeedButton
              Left = 24
              Top = 0
              Width = 23
              Height = 22
              AllowAllUp = True
              Caption = 'I'
              GroupIndex = 2
            end
            object bRTFFontStrikeOut: TSpeedButton
              Left = 48
              Top = 0
              Width = 23
              Height = 22
              AllowAllUp = True
              Caption = 'S'
              GroupIndex = 3
            end
            object bRTFFontUnderline: TSpeedButton
              Left = 72
              Top = 0
              Width = 23
              Height = 22
              AllowAllUp = True
              Caption = 'U'
              GroupIndex = 4
            end
            object bRTFFontLeft: TSpeedButton
              Left = 104
              Top = 0
              Width = 23
              Height = 22
              Caption = 'L'
              GroupIndex = 10
            end
            object bRTFFontCenter: TSpeedButton
              Left = 128
              Top = 0
              Width = 23
              Height = 22
              Caption = 'C'
              GroupIndex = 10
            end
            object bRTFFontRight: TSpeedButton
              Left = 152
              Top = 0
              Width = 23
              Height = 22
              Caption = 'R'
              GroupIndex = 10
            end
            object bRTFFontFill: TSpeedButton
              Left = 176
              Top = 0
              Width = 23
              Height = 22
              Caption = 'F'
              GroupIndex = 10
            end
            object bRTFFontColor: TPanel
              Left = 0
              Top = 26
              Width = 23
              Height = 22
              BevelOuter = bvRaised
              ShowHint = True
              TabOrder = 9
              object pbRTFFontColor: TPaintBox
                Left = 4
                Top = 4
                Width = 15
                Height = 14
              end
            end
            object bRTFBackgroundColor: TPanel
              Left = 28
              Top = 26
              Width = 23
              Height = 22
              BevelOuter = bvRaised
              ShowHint = True
              TabOrder = 9
              object pbRTFBackgroundColor: TPaintBox
                Left = 4
                Top = 4
                Width = 15
                Height = 14
              end
            end
            object bRTFHighlightColor: TPanel
              Left = 56
              Top = 26
              Width = 23
              Height = 22
              BevelOuter = bvRaised
              ShowHint = True
              TabOrder = 9
              object pbRTFHighlightColor: TPaintBox
                Left = 4
                Top = 4
                Width = 15
                Height = 14
              end
            end
          end
          object chRTFAllowBackground: TCheckBox
            Left = 184
            Top = 110
            Width = 200
            Height = 17
            Caption = 'Allow Background'
            TabOrder = 4
          end
          object chRTFAllowHighlight: TCheckBox
            Left = 184
            Top = 130
            Width = 200
            Height = 17
            Caption = 'Allow Highlight'
            TabOrder = 5
          end
          object laRTFSample: TLabel
            Left = 184
            Top = 154
            Width = 60
            Height = 13
            Caption = 'Sample'
          end
          object pbRTFSample: TPaintBox
            Left = 184
            Top = 170
            Width = 260
            Height = 60
          end
          object bRTFResetItem: TButton
            Left = 184
            Top = 240
            Width = 120
            Height = 25
            Caption = 'Reset item'
            TabOrder = 6
          end
          object bRTFResetAll: TButton
            Left = 312
            Top = 240
            Width = 120
            Height = 25
            Caption = 'Reset all'
            TabOrder = 7
          end
        end
        object tsRTFAdvanced: TTabSheet
          Caption = 'Advanced'
          object rgRTFPageOrientation: TRadioGroup
            Left = 8
            Top = 6
            Width = 200
            Height = 66
            Caption = ' Page orientation '
            ItemIndex = 0
            Items.Strings = (
              'Portrait'
              'Landscape')
            TabOrder = 0
          end
        end
      end
      object odRTFStyle: TOpenDialog
        DefaultExt = 'rst'
        Filter = 'RTF style file (*.rst)|*.rst|All files (*.*)|*.*'
      end
      object sdRTFStyle: TSaveDialog
        DefaultExt = 'rst'
        Filter = 'RTF style file (*.rst)|*.rst|All files (*.*)|*.*'
      end
    end
    object tshXML: TTabSheet
      Caption = 'XML Options'
      object chXMLStandalone: TCheckBox
        Left = 8
        Top = 8
        Width = 150
        Height = 17
        Caption = 'Standalone'
        TabOrder = 0
      end
      object laXMLEncoding: TLabel
        Left = 8
        Top = 36
        Width = 80
        Height = 13
        Caption = 'Encoding'
      end
      object edXMLEncoding: TEdit
        Left = 112
        Top = 32
        Width = 150
        Height = 21
        TabOrder = 1
      end
      object laXMLDocumentType: TLabel
        Left = 8
        Top = 64
        Width = 90
        Height = 13
        Caption = 'XML document type'
      end
      object cbXMLDocumentType: TComboBox
        Left = 112
        Top = 60
        Width = 150
        Height = 21
        Style = csDropDownList
        Items.Strings = (
          'Data Packet'
          'MS Access')
        TabOrder = 2
      end
      object gbXMLMSAccessOptions: TGroupBox
        Left = 8
        Top = 92
        Width = 300
        Height = 70
        Caption = ' MS Access '
        TabOrder = 3
        Visible = False
        object chXMLMSAccessUseSchema: TCheckBox
          Left = 8
          Top = 20
          Width = 250
          Height = 17
          Caption = 'Create XSD schema'
          TabOrder = 0
        end
        object chXMLMSAccessConvertImages: TCheckBox
          Left = 8
          Top = 42
          Width = 250
          Height = 17
          Caption = 'Convert images to bitmap'
          TabOrder = 1
        end
      end
    end
    object tshSQL: TTabSheet
      Caption = '&SQL Options'
      object gbSQLTableOptions: TGroupBox
        Left = 6
        Top = 4
        Width = 449
        Height = 72
        Caption = ' Table options '
        object laSQLTableName: TLabel
          Left = 10
          Top = 22
          Width = 90
          Height = 13
          Caption = 'Table name'
        end
        object edSQLTableName: TEdit
          Left = 140
          Top = 18
          Width = 200
          Height = 21
          TabOrder = 0
        end
        object chSQLCreateTable: TCheckBox
          Left = 10
          Top = 46
          Width = 300
          Height = 17
          Caption = 'Add "Create Table" statement'
          TabOrder = 1
        end
      end
      object gbSQLCommit: TGroupBox
        Left = 6
        Top = 82
        Width = 449
        Height = 98
        Caption = ' Commit options '
        object laSQLUseCommit_01: TLabel
          Left = 10
          Top = 22
          Width = 90
          Height = 13
          Caption = 'Commit after'
        end
        object edSQLCommitRecCount: TEdit
          Left = 140
          Top = 18
          Width = 60
          Height = 21
          Text = '0'
          TabOrder = 2
        end
        object laSQLUseCommit_02: TLabel
          Left = 208
          Top = 22
          Width = 60
          Height = 13
          Caption = 'record(s)'
        end
        object chSQLCommitAfterScript: TCheckBox
          Left = 10
          Top = 46
          Width = 300
          Height = 17
          Caption = 'Commit after script'
          TabOrder = 3
        end
        object laSQLCommitStatement: TLabel
          Left = 10
          Top = 72
          Width = 120
          Height = 13
          Caption = 'Commit statement'
        end
        object edSQLCommitStatement: TEdit
          Left = 140
          Top = 68
          Width = 200
          Height = 21
          TabOrder = 4
        end
      end
      object gbSQLMisc: TGroupBox
        Left = 6
        Top = 186
        Width = 449
        Height = 72
        Caption = ' Other options '
        object laSQLNullString: TLabel
          Left = 10
          Top = 22
          Width = 120
          Height = 13
          Caption = 'Export null values as'
        end
        object edSQLNullString: TEdit
          Left = 140
          Top = 18
          Width = 200
          Height = 21
          TabOrder = 5
        end
        object laSQLStatementTerm: TLabel
          Left = 10
          Top = 48
          Width = 120
          Height = 13
          Caption = 'Statement term'
        end
        object edSQLStatementTerm: TEdit
          Left = 140
          Top = 44
          Width = 30
          Height = 21
          Text = ';'
          TabOrder = 6
        end
      end
    end
    object tshHTML: TTabSheet
      Caption = '&HTML Options'
      object pcHTML: TPageControl
        Left = 0
        Top = 0
        Width = 461
        Height = 341
        Align = alClient
        TabOrder = 0
        object tshHTMLPreview: TTabSheet
          Caption = '&Preview'
          object paHTMLBackground: TPanel
            Left = 4
            Top = 4
            Width = 445
            Height = 148
            BevelOuter = bvLowered
            Color = clWhite
            TabOrder = 0
            object laHTMLFont: TLabel
              Left = 8
              Top = 6
              Width = 120
              Height = 13
              Caption = 'Default text'
            end
            object paHTMLColumnHead_1: TPanel
              Left = 8
              Top = 26
              Width = 98
              Height = 20
              BevelOuter = bvNone
              Color = clSilver
              TabOrder = 0
              object laHTMLHead_1: TLabel
                Left = 4
                Top = 3
                Width = 80
                Height = 13
                Caption = 'Num'
              end
            end
            object paHTMLColumnHead_2: TPanel
              Left = 108
              Top = 26
              Width = 98
              Height = 20
              BevelOuter = bvNone
              Color = clSilver
              TabOrder = 1
              object laHTMLHead_2: TLabel
                Left = 4
                Top = 3
                Width = 80
                Height = 13
                Caption = 'Name'
              end
            end
            object paHTMLColumnHead_3: TPanel
              Left = 208
              Top = 26
              Width = 98
              Height = 20
              BevelOuter = bvNone
              Color = clSilver
              TabOrder = 2
              object laHTMLHead_3: TLabel
                Left = 4
                Top = 3
                Width = 80
                Height = 13
                Caption = 'Age'
              end
            end
            object paHTMLOddRowCol_1: TPanel
              Left = 8
              Top = 48
              Width = 98
              Height = 20
              BevelOuter = bvNone
              Color = clWhite
              TabOrder = 4
              object laHTMLData_1: TLabel
                Left = 4
                Top = 3
                Width = 80
                Height = 13
                Caption = '1'
              end
            end
            object paHTMLOddRowCol_2: TPanel
              Left = 108
              Top = 48
              Width = 98
              Height = 20
              BevelOuter = bvNone
              Color = clWhite
              TabOrder = 5
              object laHTMLData_2: TLabel
                Left = 4
                Top = 3
                Width = 80
                Height = 13
                Caption = 'Smith'
              end
            end
            object paHTMLOddRowCol_3: TPanel
              Left = 208
              Top = 48
              Width = 98
              Height = 20
              BevelOuter = bvNone
              Color = clWhite
              TabOrder = 6
              object laHTMLData_3: TLabel
                Left = 4
                Top = 3
                Width = 80
                Height = 13
                Caption = '32'
              end
            end
            object paHTMLEvenRowCol_1: TPanel
              Left = 8
              Top = 70
              Width = 98
              Height = 20
              BevelOuter = bvNone
              Color = clSilver
              TabOrder = 7
              object laHTMLData_4: TLabel
                Left = 4
                Top = 3
                Width = 80
                Height = 13
                Caption = '2'
              end
            end
            object paHTMLEvenRowCol_2: TPanel
              Left = 108
              Top = 70
              Width = 98
              Height = 20
              BevelOuter = bvNone
              Color = clSilver
              TabOrder = 8
              object laHTMLData_5: TLabel
                Left = 4
                Top = 3
                Width = 80
                Height = 13
                Caption = 'Jones'
              end
            end
            object paHTMLEvenRowCol_3: TPanel
              Left = 208
              Top = 70
              Width = 98
              Height = 20
              BevelOuter = bvNone
              Color = clSilver
              TabOrder = 9
              object laHTMLData_6: TLabel
                Left = 4
                Top = 3
                Width = 80
                Height = 13
                Caption = '41'
              end
            end
            object paHTMLOddRowCol_4: TPanel
              Left = 8
              Top = 92
              Width = 98
              Height = 20
              BevelOuter = bvNone
              Color = clWhite
              TabOrder = 10
              object laHTMLData_7: TLabel
                Left = 4
                Top = 3
                Width = 80
                Height = 13
                Caption = '3'
              end
            end
            object paHTMLOddRowCol_5: TPanel
              Left = 108
              Top = 92
              Width = 98
              Height = 20
              BevelOuter = bvNone
              Color = clWhite
              TabOrder = 11
              object laHTMLData_8: TLabel
                Left = 4
                Top = 3
                Width = 80
                Height = 13
                Caption = 'Brown'
              end
            end
            object paHTMLOddRowCol_6: TPanel
              Left = 208
              Top = 92
              Width = 98
              Height = 20
              BevelOuter = bvNone
              Color = clWhite
              TabOrder = 12
              object laHTMLData_9: TLabel
                Left = 4
                Top = 3
                Width = 80
                Height = 13
                Caption = '27'
              end
            end
            object paHTMLEvenRowCol_4: TPanel
              Left = 8
              Top = 114
              Width = 98
              Height = 20
              BevelOuter = bvNone
              Color = clSilver
              TabOrder = 13
              object laHTMLData_10: TLabel
                Left = 4
                Top = 3
                Width = 80
                Height = 13
                Caption = '4'
              end
            end
            object paHTMLEvenRowCol_5: TPanel
              Left = 108
              Top = 114
              Width = 98
              Height = 20
              BevelOuter = bvNone
              Color = clSilver
              TabOrder = 14
              object laHTMLData_11: TLabel
                Left = 4
                Top = 3
                Width = 80
                Height = 13
                Caption = 'Green'
              end
            end
            object paHTMLEvenRowCol_6: TPanel
              Left = 208
              Top = 114
              Width = 98
              Height = 20
              BevelOuter = bvNone
              Color = clSilver
              TabOrder = 15
              object laHTMLData_12: TLabel
                Left = 4
                Top = 3
                Width = 80
                Height = 13
                Caption = '55'
              end
            end
            object laHTMLLink: TLabel
              Left = 320
              Top = 60
              Width = 110
              Height = 13
              Caption = 'Non-visited link'
              Font.Style = [fsUnderline]
            end
            object laHTMLVLink: TLabel
              Left = 320
              Top = 84
              Width = 110
              Height = 13
              Caption = 'Visited link'
              Font.Style = [fsUnderline]
            end
            object laHTMLALink: TLabel
              Left = 320
              Top = 108
              Width = 110
              Height = 13
              Caption = 'Active link'
              Font.Style = [fsUnderline]
            end
          end
          object laHTMLTemplate: TLabel
            Left = 4
            Top = 164
            Width = 60
            Height = 13
            Caption = 'Template'
          end
          object cbxHTMLTemplate: TComboBox
            Left = 70
            Top = 160
            Width = 120
            Height = 21
            Style = csDropDownList
            Items.Strings = (
              'Custom'
              'Black&White'
              'Classic'
              'ColorFul'
              'Gray'
              'MS_Money'
              'Murky'
              'Olive'
              'Plain'
              'Simple')
            TabOrder = 1
          end
          object bHTMLSaveTemplate: TButton
            Left = 200
            Top = 158
            Width = 120
            Height = 25
            Caption = 'S&ave as template ...'
            TabOrder = 2
          end
          object bHTMLLoadTemplate: TButton
            Left = 326
            Top = 158
            Width = 120
            Height = 25
            Caption = '&Load template ...'
            TabOrder = 3
          end
        end
        object tshHTMLBasic: TTabSheet
          Caption = '&Basic'
          object laHTMLTitle: TLabel
            Left = 8
            Top = 12
            Width = 60
            Height = 13
            Caption = 'Title'
          end
          object edHTMLTitle: TEdit
            Left = 80
            Top = 8
            Width = 360
            Height = 21
            TabOrder = 0
          end
          object gbHTMLUsingCSS: TGroupBox
            Left = 8
            Top = 40
            Width = 440
            Height = 96
            Caption = ' Using CSS '
            TabOrder = 1
            object rbInternal: TRadioButton
              Left = 8
              Top = 18
              Width = 100
              Height = 17
              Caption = 'Internal'
              Checked = True
              TabOrder = 0
            end
            object rbExternal: TRadioButton
              Left = 120
              Top = 18
              Width = 100
              Height = 17
              Caption = 'External'
              TabOrder = 1
            end
            object laHTMLCSSFileName: TLabel
              Left = 8
              Top = 46
              Width = 60
              Height = 13
              Caption = 'File name'
              Enabled = False
            end
            object edHTMLCSSFileName: TEdit
              Left = 80
              Top = 42
              Width = 300
              Height = 21
              Enabled = False
              TabOrder = 2
            end
            object btnHTMLCSSFileName: TButton
              Left = 384
              Top = 41
              Width = 23
              Height = 23
              Caption = '...'
              Enabled = False
              TabOrder = 3
            end
            object chHTMLOverwriteCSSFile: TCheckBox
              Left = 8
              Top = 70
              Width = 250
              Height = 17
              Caption = 'Overwrite CSS file if exists'
              Enabled = False
              TabOrder = 4
            end
          end
        end
        object tshHTMLMultifile: TTabSheet
          Caption = 'Multi-file'
          object gbHTMLMultifileOptions: TGroupBox
            Left = 4
            Top = 4
            Width = 440
            Height = 246
            Caption = '  Multi-file export  '
            TabOrder = 0
            object chHTMLUseMultiFileExport: TCheckBox
              Left = 8
              Top = 18
              Width = 200
              Height = 17
              Caption = 'Use multi-file export'
              TabOrder = 0
            end
            object laHTMLFileRecCount_01: TLabel
              Left = 8
              Top = 44
              Width = 50
              Height = 13
              Caption = 'Maximum'
            end
            object edHTMLFileRecCount: TEdit
              Left = 62
              Top = 40
              Width = 50
              Height = 21
              Text = '0'
              TabOrder = 1
            end
            object laHTMLFileRecCount_02: TLabel
              Left = 116
              Top = 44
              Width = 120
              Height = 13
              Caption = 'record(s) in single file'
            end
            object chHTMLGenerateIndex: TCheckBox
              Left = 8
              Top = 66
              Width = 200
              Height = 17
              Caption = 'Generate index'
              TabOrder = 2
            end
            object laHTMLIndexLinkTemplate: TLabel
              Left = 8
              Top = 92
              Width = 110
              Height = 13
              Caption = 'Index Link Template'
            end
            object edHTMLIndexLinkTemplate: TEdit
              Left = 130
              Top = 88
              Width = 300
              Height = 21
              TabOrder = 3
            end
            object gbHTMLNavigation: TGroupBox
              Left = 8
              Top = 114
              Width = 424
              Height = 124
              Caption = ' Navigation '
              TabOrder = 4
              object chHTMLNavigationOnTop: TCheckBox
                Left = 8
                Top = 18
                Width = 100
                Height = 17
                Caption = 'On Top'
                TabOrder = 0
              end
              object chHTMLNavigationOnBottom: TCheckBox
                Left = 120
                Top = 18
                Width = 100
                Height = 17
                Caption = 'On Bottom'
                TabOrder = 1
              end
              object laHTMLIndexLinkTitle: TLabel
                Left = 8
                Top = 46
                Width = 90
                Height = 13
                Caption = 'Index Link Title'
              end
              object edHTMLIndexLinkTitle: TEdit
                Left = 104
                Top = 42
                Width = 100
                Height = 21
                Text = 'Index'
                TabOrder = 2
              end
              object laHTMLFirstLinkTitle: TLabel
                Left = 218
                Top = 46
                Width = 90
                Height = 13
                Caption = 'First Link Title'
              end
              object edHTMLFirstLinkTitle: TEdit
                Left = 314
                Top = 42
                Width = 100
                Height = 21
                Text = 'First'
                TabOrder = 3
              end
              object laHTMLPriorLinkTitle: TLabel
                Left = 8
                Top = 72
                Width = 90
                Height = 13
                Caption = 'Prior Link Title'
              end
              object edHTMLPriorLinkTitle: TEdit
                Left = 104
                Top = 68
                Width = 100
                Height = 21
                Text = 'Prior'
                TabOrder = 4
              end
              object laHTMLNextLinkTitle: TLabel
                Left = 218
                Top = 72
                Width = 90
                Height = 13
                Caption = 'Next Link Title'
              end
              object edHTMLNextLinkTitle: TEdit
                Left = 314
                Top = 68
                Width = 100
                Height = 21
                Text = 'Next'
                TabOrder = 5
              end
              object laHTMLLastLinkTitle: TLabel
                Left = 8
                Top = 98
                Width = 90
                Height = 13
                Caption = 'Last Link Title'
              end
              object edHTMLLastLinkTitle: TEdit
                Left = 104
                Top = 94
                Width = 100
                Height = 21
                Text = 'Last'
                TabOrder = 6
              end
            end
          end
        end
        object tshHTMLAdvanced: TTabSheet
          Caption = '&Advanced'
          object gbHTMLBodyOptions: TGroupBox
            Left = 4
            Top = 4
            Width = 440
            Height = 100
            Caption = '  Body options  '
            TabOrder = 0
            object laHTMLBodyFontName: TLabel
              Left = 8
              Top = 22
              Width = 100
              Height = 13
              Caption = 'Font name'
            end
            object cbxHTMLFontName: TComboBox
              Left = 120
              Top = 18
              Width = 200
              Height = 21
              TabOrder = 0
            end
            object laHTMLBackground: TLabel
              Left = 8
              Top = 48
              Width = 100
              Height = 13
              Caption = 'Background'
            end
            object edHTMLBackground: TEdit
              Left = 120
              Top = 44
              Width = 280
              Height = 21
              TabOrder = 1
            end
            object btnHTMLBackground: TButton
              Left = 404
              Top = 43
              Width = 23
              Height = 23
              Caption = '...'
              TabOrder = 2
            end
            object laHTMLBodyAdvanced: TLabel
              Left = 8
              Top = 74
              Width = 110
              Height = 13
              Caption = 'Advanced attributes'
            end
            object edHTMLBodyAdvanced: TEdit
              Left = 120
              Top = 70
              Width = 306
              Height = 21
              TabOrder = 3
            end
          end
          object gbHTMLTableOptions: TGroupBox
            Left = 4
            Top = 110
            Width = 440
            Height = 100
            Caption = '  Table options  '
            TabOrder = 1
            object laHTMLCellPadding: TLabel
              Left = 8
              Top = 22
              Width = 70
              Height = 13
              Caption = 'Cell padding'
            end
            object edHTMLCellPadding: TEdit
              Left = 80
              Top = 18
              Width = 40
              Height = 21
              TabOrder = 0
            end
            object laHTMLCellSpacing: TLabel
              Left = 148
              Top = 22
              Width = 70
              Height = 13
              Caption = 'Cell spacing'
            end
            object edHTMLCellSpacing: TEdit
              Left = 220
              Top = 18
              Width = 40
              Height = 21
              TabOrder = 1
            end
            object laHTMLBorderWidth: TLabel
              Left = 288
              Top = 22
              Width = 70
              Height = 13
              Caption = 'Border'
            end
            object edHTMLBorderWidth: TEdit
              Left = 360
              Top = 18
              Width = 40
              Height = 21
              TabOrder = 2
            end
            object laHTMLTableBackground: TLabel
              Left = 8
              Top = 48
              Width = 100
              Height = 13
              Caption = 'Background'
            end
            object edHTMLTableBackground: TEdit
              Left = 120
              Top = 44
              Width = 280
              Height = 21
              TabOrder = 3
            end
            object btnHTMLTableBackground: TButton
              Left = 404
              Top = 43
              Width = 23
              Height = 23
              Caption = '...'
              TabOrder = 4
            end
            object laHTMLTableAdvanced: TLabel
              Left = 8
              Top = 74
              Width = 110
              Height = 13
              Caption = 'Advanced attributes'
            end
            object edHTMLTableAdvanced: TEdit
              Left = 120
              Top = 70
              Width = 306
              Height = 21
              TabOrder = 5
            end
          end
        end
      end
      object sdHTMLTemplate: TSaveDialog
        DefaultExt = 'htf'
        Filter = 'HTML template file (*.htf)|*.htf'
        Title = 'Save as HTML template'
      end
      object odHTMLTemplate: TOpenDialog
        DefaultExt = 'htf'
        Filter = 'HTML template file (*.htf)|*.htf'
        Title = 'Load HTML template'
      end
      object odHTMLCSS: TOpenDialog
        DefaultExt = 'css'
        Filter = 'Style sheets files (*.css)|*.css|All files (*.*)|*.*'
      end
    end
    object tshXLS: TTabSheet
      Caption = '&Excel Options'
      object pcXLS: TPageControl
        Left = 0
        Top = 0
        Width = 461
        Height = 341
        Align = alClient
        TabOrder = 0
        object tshXLSDataFormat: TTabSheet
          Caption = 'Data format'
          object pcXLSFormats: TPageControl
            Left = 2
            Top = 2
            Width = 179
            Height = 283
            TabOrder = 0
            object tshXLSFields: TTabSheet
              Caption = 'Fields'
              object lstXLSFields: TListView
                Left = 0
                Top = 0
                Width = 171
                Height = 255
                Align = alClient
                Columns = <
                  item
                    Width = 150
                  end>
                HideSelection = False
                MultiSelect = True
                ReadOnly = True
                RowSelect = True
                ShowColumnHeaders = False
                SmallImages = ilXLSStyles
                TabOrder = 0
                ViewStyle = vsReport
              end
            end
            object tshXLSOptions: TTabSheet
              Caption = 'Options'
              object lstXLSOptions: TListView
                Left = 0
                Top = 0
                Width = 171
                Height = 255
                Align = alClient
                Columns = <
                  item
                    Width = 150
                  end>
                HideSelection = False
                MultiSelect = True
                ReadOnly = True
                RowSelect = True
                ShowColumnHeaders = False
                SmallImages = ilXLSStyles
                TabOrder = 0
                ViewStyle = vsReport
              end
            end
            object tshXLSStyles: TTabSheet
              Caption = 'Styles'
              object tbrXLSStyles: TToolBar
                Left = 0
                Top = 0
                Width = 171
                Height = 24
                Align = alTop
                ButtonWidth = 24
                Flat = True
                Images = ilXLSStyles
                TabOrder = 0
                object tbtAddXLSStyle: TToolButton
                  Caption = '+'
                  ImageIndex = 4
                end
                object tbtDelXLSStyle: TToolButton
                  Caption = '-'
                  ImageIndex = 5
                end
                object tbtUpXLSStyle: TToolButton
                  Caption = '^'
                  ImageIndex = 12
                end
                object tbtDownXLSStyle: TToolButton
                  Caption = 'v'
                  ImageIndex = 13
                end
                object tbsXLSStyles: TToolButton
                  Width = 8
                  Style = tbsSeparator
                end
                object tbtLoadXLSStyle: TToolButton
                  Caption = '<'
                  ImageIndex = 14
                end
                object tbtSaveXLSStyle: TToolButton
                  Caption = '>'
                  ImageIndex = 15
                end
              end
              object lstXLSStyles: TListView
                Left = 0
                Top = 24
                Width = 171
                Height = 187
                Align = alClient
                Columns = <
                  item
                    Width = 150
                  end>
                HideSelection = False
                MultiSelect = True
                ReadOnly = True
                RowSelect = True
                ShowColumnHeaders = False
                SmallImages = ilXLSStyles
                TabOrder = 1
                ViewStyle = vsReport
              end
              object rgXLSStripType: TRadioGroup
                Left = 0
                Top = 211
                Width = 171
                Height = 44
                Align = alBottom
                Caption = ' Strip type '
                Columns = 3
                Items.Strings = (
                  'None'
                  'Col'
                  'Row')
                TabOrder = 2
              end
            end
          end
          object pcXLSDataFormat: TPageControl
            Left = 185
            Top = 2
            Width = 268
            Height = 139
            TabOrder = 1
            object tshXLSFont: TTabSheet
              Caption = 'Font'
              object laXLSFont: TLabel
                Left = 4
                Top = 4
                Width = 26
                Height = 13
                Caption = 'Font'
              end
              object cbxXLSFont: TComboBox
                Left = 4
                Top = 20
                Width = 150
                Height = 21
                Style = csDropDownList
                TabOrder = 0
              end
              object laXLSFontSize: TLabel
                Left = 160
                Top = 4
                Width = 20
                Height = 13
                Caption = 'Size'
              end
              object cbxXLSFontSize: TComboBox
                Left = 160
                Top = 20
                Width = 50
                Height = 21
                Items.Strings = (
                  '8'
                  '9'
                  '10'
                  '11'
                  '12'
                  '14'
                  '16'
                  '18'
                  '20'
                  '22'
                  '24'
                  '26'
                  '28'
                  '36'
                  '48'
                  '72')
                TabOrder = 1
              end
              object btnFontColor: TSpeedButton
                Left = 220
                Top = 18
                Width = 25
                Height = 25
                ParentShowHint = False
                ShowHint = True
              end
              object pbFontColor: TPaintBox
                Left = 224
                Top = 22
                Width = 17
                Height = 17
                Enabled = False
              end
              object btnFontBold: TSpeedButton
                Left = 4
                Top = 50
                Width = 23
                Height = 22
                AllowAllUp = True
                GroupIndex = 1
                Caption = 'B'
                ParentShowHint = False
                ShowHint = True
              end
              object btnFontItalic: TSpeedButton
                Left = 28
                Top = 50
                Width = 23
                Height = 22
                AllowAllUp = True
                GroupIndex = 2
                Caption = 'I'
                ParentShowHint = False
                ShowHint = True
              end
              object btnFontStrikeOut: TSpeedButton
                Left = 52
                Top = 50
                Width = 23
                Height = 22
                AllowAllUp = True
                GroupIndex = 3
                Caption = 'S'
                ParentShowHint = False
                ShowHint = True
              end
              object btnUnderlineSingle: TSpeedButton
                Left = 90
                Top = 50
                Width = 23
                Height = 22
                AllowAllUp = True
                GroupIndex = 4
                Caption = 'U'
                ParentShowHint = False
                ShowHint = True
              end
              object btnUnderlineSingleAccounting: TSpeedButton
                Left = 114
                Top = 50
                Width = 23
                Height = 22
                AllowAllUp = True
                GroupIndex = 4
                Caption = 'Ua'
                ParentShowHint = False
                ShowHint = True
              end
              object btnUnderlineDouble: TSpeedButton
                Left = 138
                Top = 50
                Width = 23
                Height = 22
                AllowAllUp = True
                GroupIndex = 4
                Caption = 'UU'
                ParentShowHint = False
                ShowHint = True
              end
              object btnUnderlineDoubleAccounting: TSpeedButton
                Left = 162
                Top = 50
                Width = 27
                Height = 22
                AllowAllUp = True
                GroupIndex = 4
                Caption = 'UUa'
                ParentShowHint = False
                ShowHint = True
              end
              object btnHorizontalLeft: TSpeedButton
                Left = 4
                Top = 78
                Width = 23
                Height = 22
                AllowAllUp = True
                GroupIndex = 5
                Caption = 'L'
                ParentShowHint = False
                ShowHint = True
              end
              object btnHorizontalCenter: TSpeedButton
                Left = 28
                Top = 78
                Width = 23
                Height = 22
                AllowAllUp = True
                GroupIndex = 5
                Caption = 'C'
                ParentShowHint = False
                ShowHint = True
              end
              object btnHorizontalRight: TSpeedButton
                Left = 52
                Top = 78
                Width = 23
                Height = 22
                AllowAllUp = True
                GroupIndex = 5
                Caption = 'R'
                ParentShowHint = False
                ShowHint = True
              end
              object btnHorizontalFill: TSpeedButton
                Left = 76
                Top = 78
                Width = 23
                Height = 22
                AllowAllUp = True
                GroupIndex = 5
                Caption = 'F'
                ParentShowHint = False
                ShowHint = True
              end
              object btnVerticalTop: TSpeedButton
                Left = 114
                Top = 78
                Width = 23
                Height = 22
                AllowAllUp = False
                GroupIndex = 6
                Caption = 'T'
                ParentShowHint = False
                ShowHint = True
              end
              object btnVerticalCenter: TSpeedButton
                Left = 138
                Top = 78
                Width = 23
                Height = 22
                AllowAllUp = False
                GroupIndex = 6
                Caption = 'M'
                ParentShowHint = False
                ShowHint = True
              end
              object btnVerticalBottom: TSpeedButton
                Left = 162
                Top = 78
                Width = 23
                Height = 22
                AllowAllUp = False
                GroupIndex = 6
                Caption = 'Bt'
                ParentShowHint = False
                ShowHint = True
              end
            end
            object tshXLSBorders: TTabSheet
              Caption = 'Borders'
              object btnBorderTop: TSpeedButton
                Left = 4
                Top = 4
                Width = 23
                Height = 22
                AllowAllUp = True
                GroupIndex = 11
                Caption = 'T'
                ParentShowHint = False
                ShowHint = True
              end
              object cmbBorderTop: TComboBox
                Left = 32
                Top = 5
                Width = 150
                Height = 20
                Style = csOwnerDrawFixed
                TabOrder = 0
              end
              object btnBorderTopColor: TSpeedButton
                Left = 190
                Top = 3
                Width = 25
                Height = 25
                ParentShowHint = False
                ShowHint = True
              end
              object pbBorderTop: TPaintBox
                Left = 194
                Top = 7
                Width = 17
                Height = 17
                Enabled = False
              end
              object btnBorderBottom: TSpeedButton
                Left = 4
                Top = 30
                Width = 23
                Height = 22
                AllowAllUp = True
                GroupIndex = 12
                Caption = 'B'
                ParentShowHint = False
                ShowHint = True
              end
              object cmbBorderBottom: TComboBox
                Left = 32
                Top = 31
                Width = 150
                Height = 20
                Style = csOwnerDrawFixed
                TabOrder = 1
              end
              object btnBorderBottomColor: TSpeedButton
                Left = 190
                Top = 29
                Width = 25
                Height = 25
                ParentShowHint = False
                ShowHint = True
              end
              object pbBorderBottom: TPaintBox
                Left = 194
                Top = 33
                Width = 17
                Height = 17
                Enabled = False
              end
              object btnBorderLeft: TSpeedButton
                Left = 4
                Top = 56
                Width = 23
                Height = 22
                AllowAllUp = True
                GroupIndex = 13
                Caption = 'L'
                ParentShowHint = False
                ShowHint = True
              end
              object cmbBorderLeft: TComboBox
                Left = 32
                Top = 57
                Width = 150
                Height = 20
                Style = csOwnerDrawFixed
                TabOrder = 2
              end
              object btnBorderLeftColor: TSpeedButton
                Left = 190
                Top = 55
                Width = 25
                Height = 25
                ParentShowHint = False
                ShowHint = True
              end
              object pbBorderLeft: TPaintBox
                Left = 194
                Top = 59
                Width = 17
                Height = 17
                Enabled = False
              end
              object btnBorderRight: TSpeedButton
                Left = 4
                Top = 82
                Width = 23
                Height = 22
                AllowAllUp = True
                GroupIndex = 14
                Caption = 'R'
                ParentShowHint = False
                ShowHint = True
              end
              object cmbBorderRight: TComboBox
                Left = 32
                Top = 83
                Width = 150
                Height = 20
                Style = csOwnerDrawFixed
                TabOrder = 3
              end
              object btnBorderRightColor: TSpeedButton
                Left = 190
                Top = 81
                Width = 25
                Height = 25
                ParentShowHint = False
                ShowHint = True
              end
              object pbBorderRight: TPaintBox
                Left = 194
                Top = 85
                Width = 17
                Height = 17
                Enabled = False
              end
            end
            object tshXLSFill: TTabSheet
              Caption = 'Fill'
              object btnFillBackground: TSpeedButton
                Left = 4
                Top = 4
                Width = 25
                Height = 25
                ParentShowHint = False
                ShowHint = True
              end
              object pbFillBackground: TPaintBox
                Left = 8
                Top = 8
                Width = 17
                Height = 17
                Enabled = False
              end
              object cmbPattern: TComboBox
                Left = 34
                Top = 6
                Width = 150
                Height = 20
                Style = csOwnerDrawFixed
                TabOrder = 0
              end
              object btnFillForeground: TSpeedButton
                Left = 190
                Top = 4
                Width = 25
                Height = 25
                ParentShowHint = False
                ShowHint = True
              end
              object pbFillForeground: TPaintBox
                Left = 194
                Top = 8
                Width = 17
                Height = 17
                Enabled = False
              end
            end
            object tshXLSAggregate: TTabSheet
              Caption = 'Aggregate'
              object rgXLSFunction: TRadioGroup
                Left = 4
                Top = 4
                Width = 252
                Height = 80
                Caption = ' Aggregate '
                Columns = 3
                Items.Strings = (
                  'None'
                  'SUM'
                  'AVG'
                  'MIN'
                  'MAX'
                  'COUNT')
                TabOrder = 0
              end
            end
          end
          object paXLSSampleCell: TPanel
            Left = 185
            Top = 145
            Width = 268
            Height = 72
            BevelOuter = bvLowered
            TabOrder = 2
            object laXLSSampleCell: TLabel
              Left = 1
              Top = 1
              Width = 266
              Height = 13
              Align = alTop
              Caption = '  Sample cell'
            end
            object pbXLSCell: TPaintBox
              Left = 1
              Top = 14
              Width = 266
              Height = 57
              Align = alClient
              Font.Height = -20
              Font.Name = 'MS Sans Serif'
              ParentFont = False
            end
          end
          object btnXLSResetItem: TButton
            Left = 185
            Top = 224
            Width = 130
            Height = 25
            Caption = 'Reset item'
            TabOrder = 3
          end
          object btnXLSResetAll: TButton
            Left = 323
            Top = 224
            Width = 130
            Height = 25
            Caption = 'Reset all'
            TabOrder = 4
          end
        end
        object tshXLSExtensions: TTabSheet
          Caption = 'Extensions'
          object tbXLSExtension: TToolBar
            Left = 2
            Top = 2
            Width = 140
            Height = 24
            Align = alNone
            ButtonWidth = 23
            Images = ilXLSStyles
            TabOrder = 0
            object tbtAddXLSExtension: TToolButton
              Left = 0
              Top = 0
              Caption = '+'
              ImageIndex = 4
              ShowHint = True
            end
            object tbtDelXLSExtension: TToolButton
              Left = 23
              Top = 0
              Caption = '-'
              ImageIndex = 5
              ShowHint = True
            end
          end
          object tvXLSExtensions: TTreeView
            Left = 2
            Top = 28
            Width = 140
            Height = 270
            HideSelection = False
            Images = ilXLSStyles
            ReadOnly = True
            TabOrder = 1
          end
          object pcXLSExtensions: TPageControl
            Left = 146
            Top = 2
            Width = 292
            Height = 296
            TabOrder = 2
            object tshXLSHyperlinks: TTabSheet
              Caption = 'Hyperlinks'
              object laXLSHyperlinkCol: TLabel
                Left = 6
                Top = 10
                Width = 50
                Height = 13
                Caption = 'Col'
              end
              object edXLSHyperlinkCol: TEdit
                Left = 58
                Top = 6
                Width = 40
                Height = 21
                TabOrder = 0
              end
              object laXLSHyperlinkRow: TLabel
                Left = 110
                Top = 10
                Width = 50
                Height = 13
                Caption = 'Row'
              end
              object edXLSHyperlinkRow: TEdit
                Left = 162
                Top = 6
                Width = 40
                Height = 21
                TabOrder = 1
              end
              object rgXLSHyperlinkStyle: TRadioGroup
                Left = 6
                Top = 32
                Width = 270
                Height = 40
                Caption = ' Style '
                Columns = 2
                Items.Strings = (
                  'URL'
                  'Local File')
                TabOrder = 2
              end
              object laXLSHyperlinkTitle: TLabel
                Left = 6
                Top = 80
                Width = 200
                Height = 13
                Caption = 'Title'
              end
              object edXLSHyperlinkTitle: TEdit
                Left = 6
                Top = 96
                Width = 270
                Height = 21
                TabOrder = 3
              end
              object laXLSHyperlinkTarget: TLabel
                Left = 6
                Top = 124
                Width = 200
                Height = 13
                Caption = 'Target'
              end
              object edXLSHyperlinkTarget: TEdit
                Left = 6
                Top = 140
                Width = 270
                Height = 21
                TabOrder = 4
              end
              object laXLSHyperlinkScreenTip: TLabel
                Left = 6
                Top = 168
                Width = 200
                Height = 13
                Caption = 'Screen Tip'
              end
              object edXLSHyperlinkScreenTip: TEdit
                Left = 6
                Top = 184
                Width = 270
                Height = 21
                TabOrder = 5
              end
            end
            object tshXLSNotes: TTabSheet
              Caption = 'Notes'
              object pcXLSNotes: TPageControl
                Left = 0
                Top = 0
                Width = 284
                Height = 268
                TabOrder = 0
                object tshXLSNoteBase: TTabSheet
                  Caption = 'Base'
                  object laXLSNoteCol: TLabel
                    Left = 6
                    Top = 10
                    Width = 50
                    Height = 13
                    Caption = 'Col'
                  end
                  object edXLSNoteCol: TEdit
                    Left = 58
                    Top = 6
                    Width = 40
                    Height = 21
                    TabOrder = 0
                  end
                  object laXLSNoteRow: TLabel
                    Left = 110
                    Top = 10
                    Width = 50
                    Height = 13
                    Caption = 'Row'
                  end
                  object edXLSNoteRow: TEdit
                    Left = 162
                    Top = 6
                    Width = 40
                    Height = 21
                    TabOrder = 1
                  end
                  object laXLSNoteLines: TLabel
                    Left = 6
                    Top = 34
                    Width = 200
                    Height = 13
                    Caption = 'Lines'
                  end
                  object mmXLSNoteLines: TMemo
                    Left = 6
                    Top = 50
                    Width = 262
                    Height = 186
                    ScrollBars = ssBoth
                    TabOrder = 2
                  end
                end
                object tshXLSNoteFont: TTabSheet
                  Caption = 'Font'
                  object laXLSNoteFont: TLabel
                    Left = 6
                    Top = 8
                    Width = 60
                    Height = 13
                    Caption = 'Font'
                  end
                  object cbXLSNoteFont: TComboBox
                    Left = 6
                    Top = 24
                    Width = 180
                    Height = 21
                    TabOrder = 0
                  end
                  object laXLSNoteFontSize: TLabel
                    Left = 196
                    Top = 8
                    Width = 60
                    Height = 13
                    Caption = 'Size'
                  end
                  object cbXLSNoteFontSize: TComboBox
                    Left = 196
                    Top = 24
                    Width = 60
                    Height = 21
                    Items.Strings = (
                      '8'
                      '9'
                      '10'
                      '11'
                      '12'
                      '14'
                      '16'
                      '18'
                      '20'
                      '22'
                      '24'
                      '26'
                      '28'
                      '36'
                      '48'
                      '72')
                    TabOrder = 1
                  end
                  object btnXLSNoteFontBold: TSpeedButton
                    Left = 6
                    Top = 54
                    Width = 23
                    Height = 22
                    GroupIndex = 1
                    AllowAllUp = True
                    Caption = 'B'
                  end
                  object btnXLSNoteFontItalic: TSpeedButton
                    Left = 30
                    Top = 54
                    Width = 23
                    Height = 22
                    GroupIndex = 2
                    AllowAllUp = True
                    Caption = 'I'
                  end
                  object btnXLSNoteFontStrikeOut: TSpeedButton
                    Left = 54
                    Top = 54
                    Width = 23
                    Height = 22
                    GroupIndex = 3
                    AllowAllUp = True
                    Caption = 'S'
                  end
                  object btnXLSNoteUnderlineSingle: TSpeedButton
                    Left = 86
                    Top = 54
                    Width = 23
                    Height = 22
                    GroupIndex = 4
                    AllowAllUp = True
                    Caption = 'U'
                  end
                  object btnXLSNoteUnderlineSingleAccounting: TSpeedButton
                    Left = 110
                    Top = 54
                    Width = 23
                    Height = 22
                    GroupIndex = 4
                    AllowAllUp = True
                    Caption = 'Ua'
                  end
                  object btnXLSNoteUnderlineDouble: TSpeedButton
                    Left = 134
                    Top = 54
                    Width = 23
                    Height = 22
                    GroupIndex = 4
                    AllowAllUp = True
                    Caption = 'D'
                  end
                  object btnXLSNoteUnderlineDoubleAccounting: TSpeedButton
                    Left = 158
                    Top = 54
                    Width = 23
                    Height = 22
                    GroupIndex = 4
                    AllowAllUp = True
                    Caption = 'Da'
                  end
                  object btnXLSNoteHorizontalLeft: TSpeedButton
                    Left = 6
                    Top = 82
                    Width = 23
                    Height = 22
                    GroupIndex = 5
                    AllowAllUp = True
                    Caption = 'L'
                  end
                  object btnXLSNoteHorizontalCenter: TSpeedButton
                    Left = 30
                    Top = 82
                    Width = 23
                    Height = 22
                    GroupIndex = 5
                    AllowAllUp = True
                    Caption = 'C'
                  end
                  object btnXLSNoteHorizontalRight: TSpeedButton
                    Left = 54
                    Top = 82
                    Width = 23
                    Height = 22
                    GroupIndex = 5
                    AllowAllUp = True
                    Caption = 'R'
                  end
                  object btnXLSNoteHorizontalFill: TSpeedButton
                    Left = 78
                    Top = 82
                    Width = 23
                    Height = 22
                    GroupIndex = 5
                    AllowAllUp = True
                    Caption = 'F'
                  end
                  object btnXLSNoteVerticalTop: TSpeedButton
                    Left = 110
                    Top = 82
                    Width = 23
                    Height = 22
                    GroupIndex = 6
                    Caption = 'T'
                  end
                  object btnXLSNoteVerticalCenter: TSpeedButton
                    Left = 134
                    Top = 82
                    Width = 23
                    Height = 22
                    GroupIndex = 6
                    Caption = 'M'
                  end
                  object btnXLSNoteVerticalBottom: TSpeedButton
                    Left = 158
                    Top = 82
                    Width = 23
                    Height = 22
                    GroupIndex = 6
                    Caption = 'B'
                  end
                  object btnXLSNoteFontColor: TSpeedButton
                    Left = 196
                    Top = 52
                    Width = 25
                    Height = 25
                    ParentShowHint = False
                    ShowHint = True
                  end
                  object pbXLSNoteFontColor: TPaintBox
                    Left = 200
                    Top = 56
                    Width = 17
                    Height = 17
                    Enabled = False
                  end
                  object rgXLSNoteOrientation: TRadioGroup
                    Left = 6
                    Top = 112
                    Width = 262
                    Height = 100
                    Caption = ' Orientation '
                    Items.Strings = (
                      'No Rotation'
                      'Top to bottom'
                      'Counter clock wise'
                      'Clock wise')
                    TabOrder = 2
                  end
                end
                object tshXLSNoteFill: TTabSheet
                  Caption = 'Fill'
                  object gbXLSNoteFillType: TGroupBox
                    Left = 6
                    Top = 4
                    Width = 262
                    Height = 42
                    Caption = ' Fill type '
                    TabOrder = 0
                    object rbXLSNoteFillSolid: TRadioButton
                      Left = 8
                      Top = 16
                      Width = 110
                      Height = 17
                      Caption = 'Solid'
                      TabOrder = 0
                    end
                    object rbXLSNoteFillGradient: TRadioButton
                      Left = 130
                      Top = 16
                      Width = 110
                      Height = 17
                      Caption = 'Gradient'
                      TabOrder = 1
                    end
                  end
                  object gbXLSNoteGradient: TGroupBox
                    Left = 6
                    Top = 50
                    Width = 262
                    Height = 86
                    Caption = ' Gradient '
                    TabOrder = 1
                    object rbXLSNoteGradientHorizontal: TRadioButton
                      Left = 8
                      Top = 16
                      Width = 120
                      Height = 17
                      Caption = 'Horizontal'
                      TabOrder = 0
                    end
                    object rbXLSNoteGradientVertical: TRadioButton
                      Left = 132
                      Top = 16
                      Width = 120
                      Height = 17
                      Caption = 'Vertical'
                      TabOrder = 1
                    end
                    object rbXLSNoteGradientDiagonalUp: TRadioButton
                      Left = 8
                      Top = 38
                      Width = 120
                      Height = 17
                      Caption = 'Diagonal up'
                      TabOrder = 2
                    end
                    object rbXLSNoteGradientDiagonalDown: TRadioButton
                      Left = 132
                      Top = 38
                      Width = 120
                      Height = 17
                      Caption = 'Diagonal down'
                      TabOrder = 3
                    end
                    object rbXLSNoteGradientFromCorner: TRadioButton
                      Left = 8
                      Top = 60
                      Width = 120
                      Height = 17
                      Caption = 'From corner'
                      TabOrder = 4
                    end
                    object rbXLSNoteGradientFromCenter: TRadioButton
                      Left = 132
                      Top = 60
                      Width = 120
                      Height = 17
                      Caption = 'From center'
                      TabOrder = 5
                    end
                  end
                  object laXLSNoteTransparency: TLabel
                    Left = 6
                    Top = 144
                    Width = 200
                    Height = 13
                    Caption = 'Transparency'
                  end
                  object trXLSNoteTransparency: TTrackBar
                    Left = 6
                    Top = 160
                    Width = 262
                    Height = 30
                    Max = 100
                    TickStyle = tsNone
                    TabOrder = 2
                  end
                  object btnXLSNoteBackgroundColor: TSpeedButton
                    Left = 6
                    Top = 196
                    Width = 25
                    Height = 25
                    ParentShowHint = False
                    ShowHint = True
                  end
                  object pbXLSNoteBackgroundColor: TPaintBox
                    Left = 10
                    Top = 200
                    Width = 17
                    Height = 17
                    Enabled = False
                  end
                  object btnXLSNoteForegroundColor: TSpeedButton
                    Left = 38
                    Top = 196
                    Width = 25
                    Height = 25
                    ParentShowHint = False
                    ShowHint = True
                  end
                  object pbXLSNoteForegroundColor: TPaintBox
                    Left = 42
                    Top = 200
                    Width = 17
                    Height = 17
                    Enabled = False
                  end
                end
              end
            end
            object tshXLSCharts: TTabSheet
              Caption = 'Charts'
              object pcXLSCharts: TPageControl
                Left = 0
                Top = 0
                Width = 284
                Height = 268
                TabOrder = 0
                object tshXLSChartBase: TTabSheet
                  Caption = 'Base'
                  object laXLSChartTitle: TLabel
                    Left = 6
                    Top = 6
                    Width = 200
                    Height = 13
                    Caption = 'Title'
                  end
                  object edXLSChartTitle: TEdit
                    Left = 6
                    Top = 22
                    Width = 262
                    Height = 21
                    TabOrder = 0
                  end
                  object laXLSChartStyle: TLabel
                    Left = 6
                    Top = 50
                    Width = 200
                    Height = 13
                    Caption = 'Style'
                  end
                  object cbXLSChartStyle: TComboBox
                    Left = 6
                    Top = 66
                    Width = 262
                    Height = 21
                    Style = csDropDownList
                    Items.Strings = (
                      'Column'
                      'Column 3D'
                      'Bar'
                      'Bar 3D'
                      'Line'
                      'Line Mark'
                      'Line 3D'
                      'Pie'
                      'Pie 3D'
                      'Area'
                      'Area 3D'
                      'Surface'
                      'Surface 3D'
                      'Radar'
                      'Radar Area')
                    TabOrder = 1
                  end
                  object rgXLSChartLegendPosition: TRadioGroup
                    Left = 6
                    Top = 94
                    Width = 262
                    Height = 74
                    Caption = ' Legend position '
                    Columns = 3
                    Items.Strings = (
                      'Bottom'
                      'Corner'
                      'Top'
                      'Right'
                      'Left')
                    TabOrder = 2
                  end
                  object chXLSChartShowLegend: TCheckBox
                    Left = 6
                    Top = 176
                    Width = 262
                    Height = 17
                    Caption = 'Show legend'
                    TabOrder = 3
                  end
                  object chXLSChartAutoColor: TCheckBox
                    Left = 6
                    Top = 198
                    Width = 262
                    Height = 17
                    Caption = 'Auto color'
                    TabOrder = 4
                  end
                end
                object tshXLSChartPosition: TTabSheet
                  Caption = 'Position'
                  object rbXLSChartAutoPosition: TRadioButton
                    Left = 6
                    Top = 6
                    Width = 200
                    Height = 17
                    Caption = 'Auto position'
                    TabOrder = 0
                  end
                  object rgXLSChartPlacement: TRadioGroup
                    Left = 20
                    Top = 26
                    Width = 248
                    Height = 40
                    Caption = ' Placement '
                    Columns = 2
                    Items.Strings = (
                      'Bottom'
                      'Right')
                    TabOrder = 1
                  end
                  object laXLSChartLeft: TLabel
                    Left = 20
                    Top = 76
                    Width = 50
                    Height = 13
                    Caption = 'Left'
                  end
                  object edXLSChartLeft: TEdit
                    Left = 72
                    Top = 72
                    Width = 60
                    Height = 21
                    TabOrder = 2
                  end
                  object laXLSChartTop: TLabel
                    Left = 144
                    Top = 76
                    Width = 50
                    Height = 13
                    Caption = 'Top'
                  end
                  object edXLSChartTop: TEdit
                    Left = 196
                    Top = 72
                    Width = 60
                    Height = 21
                    TabOrder = 3
                  end
                  object laXLSChartHeight: TLabel
                    Left = 20
                    Top = 102
                    Width = 50
                    Height = 13
                    Caption = 'Height'
                  end
                  object edXLSChartHeight: TEdit
                    Left = 72
                    Top = 98
                    Width = 60
                    Height = 21
                    TabOrder = 4
                  end
                  object laXLSChartWidth: TLabel
                    Left = 144
                    Top = 102
                    Width = 50
                    Height = 13
                    Caption = 'Width'
                  end
                  object edXLSChartWidth: TEdit
                    Left = 196
                    Top = 98
                    Width = 60
                    Height = 21
                    TabOrder = 5
                  end
                  object rbXLSChartCustomPosition: TRadioButton
                    Left = 6
                    Top = 130
                    Width = 200
                    Height = 17
                    Caption = 'Custom position'
                    TabOrder = 6
                  end
                  object laXLSChartPositionX1: TLabel
                    Left = 20
                    Top = 156
                    Width = 50
                    Height = 13
                    Caption = 'X1'
                  end
                  object edXLSChartPositionX1: TEdit
                    Left = 72
                    Top = 152
                    Width = 60
                    Height = 21
                    TabOrder = 7
                  end
                  object laXLSChartPositionY1: TLabel
                    Left = 144
                    Top = 156
                    Width = 50
                    Height = 13
                    Caption = 'Y1'
                  end
                  object edXLSChartPositionY1: TEdit
                    Left = 196
                    Top = 152
                    Width = 60
                    Height = 21
                    TabOrder = 8
                  end
                  object laXLSChartPositionX2: TLabel
                    Left = 20
                    Top = 182
                    Width = 50
                    Height = 13
                    Caption = 'X2'
                  end
                  object edXLSChartPositionX2: TEdit
                    Left = 72
                    Top = 178
                    Width = 60
                    Height = 21
                    TabOrder = 9
                  end
                  object laXLSChartPositionY2: TLabel
                    Left = 144
                    Top = 182
                    Width = 50
                    Height = 13
                    Caption = 'Y2'
                  end
                  object edXLSChartPositionY2: TEdit
                    Left = 196
                    Top = 178
                    Width = 60
                    Height = 21
                    TabOrder = 10
                  end
                end
                object tshXLSChartCategoryLabels: TTabSheet
                  Caption = 'Category labels'
                  object rbXLSChartCategoryLabelColumn: TRadioButton
                    Left = 6
                    Top = 6
                    Width = 200
                    Height = 17
                    Caption = 'Column'
                    TabOrder = 0
                  end
                  object cbXLSChartCategoryLabelColumn: TComboBox
                    Left = 20
                    Top = 26
                    Width = 248
                    Height = 21
                    Style = csDropDownList
                    TabOrder = 1
                  end
                  object rbXLSChartCategoryLabelCustom: TRadioButton
                    Left = 6
                    Top = 56
                    Width = 200
                    Height = 17
                    Caption = 'Custom'
                    TabOrder = 2
                  end
                  object laXLSChartCategoryLabelsCol1: TLabel
                    Left = 20
                    Top = 82
                    Width = 50
                    Height = 13
                    Caption = 'Col1'
                  end
                  object edXLSChartCategoryLabelsCol1: TEdit
                    Left = 72
                    Top = 78
                    Width = 60
                    Height = 21
                    TabOrder = 3
                  end
                  object laXLSChartCategoryLabelsRow1: TLabel
                    Left = 144
                    Top = 82
                    Width = 50
                    Height = 13
                    Caption = 'Row1'
                  end
                  object edXLSChartCategoryLabelsRow1: TEdit
                    Left = 196
                    Top = 78
                    Width = 60
                    Height = 21
                    TabOrder = 4
                  end
                  object laXLSChartCategoryLabelsCol2: TLabel
                    Left = 20
                    Top = 108
                    Width = 50
                    Height = 13
                    Caption = 'Col2'
                  end
                  object edXLSChartCategoryLabelsCol2: TEdit
                    Left = 72
                    Top = 104
                    Width = 60
                    Height = 21
                    TabOrder = 5
                  end
                  object laXLSChartCategoryLabelsRow2: TLabel
                    Left = 144
                    Top = 108
                    Width = 50
                    Height = 13
                    Caption = 'Row2'
                  end
                  object edXLSChartCategoryLabelsRow2: TEdit
                    Left = 196
                    Top = 104
                    Width = 60
                    Height = 21
                    TabOrder = 6
                  end
                end
              end
            end
            object tshXLSSeries: TTabSheet
              Caption = 'Series'
              object laXLSSeriesTitle: TLabel
                Left = 6
                Top = 6
                Width = 200
                Height = 13
                Caption = 'Title'
              end
              object edXLSSeriesTitle: TEdit
                Left = 6
                Top = 22
                Width = 270
                Height = 21
                TabOrder = 0
              end
              object gbXLSSeriesDataRange: TGroupBox
                Left = 6
                Top = 52
                Width = 270
                Height = 146
                Caption = ' Data range '
                TabOrder = 1
                object rbXLSSeriesColumn: TRadioButton
                  Left = 8
                  Top = 18
                  Width = 200
                  Height = 17
                  Caption = 'Column'
                  TabOrder = 0
                end
                object cbXLSSeriesColumn: TComboBox
                  Left = 22
                  Top = 38
                  Width = 240
                  Height = 21
                  Style = csDropDownList
                  TabOrder = 1
                end
                object rbXLSSeriesCustom: TRadioButton
                  Left = 8
                  Top = 66
                  Width = 200
                  Height = 17
                  Caption = 'Custom'
                  TabOrder = 2
                end
                object laXLSSeriesDataRangeCol1: TLabel
                  Left = 22
                  Top = 92
                  Width = 50
                  Height = 13
                  Caption = 'Col1'
                end
                object edXLSSeriesDataRangeCol1: TEdit
                  Left = 74
                  Top = 88
                  Width = 60
                  Height = 21
                  TabOrder = 3
                end
                object laXLSSeriesDataRangeRow1: TLabel
                  Left = 146
                  Top = 92
                  Width = 50
                  Height = 13
                  Caption = 'Row1'
                end
                object edXLSSeriesDataRangeRow1: TEdit
                  Left = 198
                  Top = 88
                  Width = 60
                  Height = 21
                  TabOrder = 4
                end
                object laXLSSeriesDataRangeCol2: TLabel
                  Left = 22
                  Top = 118
                  Width = 50
                  Height = 13
                  Caption = 'Col2'
                end
                object edXLSSeriesDataRangeCol2: TEdit
                  Left = 74
                  Top = 114
                  Width = 60
                  Height = 21
                  TabOrder = 5
                end
                object laXLSSeriesDataRangeRow2: TLabel
                  Left = 146
                  Top = 118
                  Width = 50
                  Height = 13
                  Caption = 'Row2'
                end
                object edXLSSeriesDataRangeRow2: TEdit
                  Left = 198
                  Top = 114
                  Width = 60
                  Height = 21
                  TabOrder = 6
                end
              end
              object btnXLSSeriesColor: TSpeedButton
                Left = 6
                Top = 204
                Width = 25
                Height = 25
                ParentShowHint = False
                ShowHint = True
              end
              object pbXLSSeriesColor: TPaintBox
                Left = 10
                Top = 208
                Width = 17
                Height = 17
                Enabled = False
              end
            end
            object tshXLSCells: TTabSheet
              Caption = 'Cells'
              object pcXLSCells: TPageControl
                Left = 0
                Top = 0
                Width = 284
                Height = 268
                TabOrder = 0
                object tshXLSCellBase: TTabSheet
                  Caption = 'Base'
                  object laXLSCellCol: TLabel
                    Left = 6
                    Top = 10
                    Width = 50
                    Height = 13
                    Caption = 'Col'
                  end
                  object edXLSCellCol: TEdit
                    Left = 58
                    Top = 6
                    Width = 40
                    Height = 21
                    TabOrder = 0
                  end
                  object laXLSCellRow: TLabel
                    Left = 110
                    Top = 10
                    Width = 50
                    Height = 13
                    Caption = 'Row'
                  end
                  object edXLSCellRow: TEdit
                    Left = 162
                    Top = 6
                    Width = 40
                    Height = 21
                    TabOrder = 1
                  end
                  object laXLSCellType: TLabel
                    Left = 6
                    Top = 38
                    Width = 100
                    Height = 13
                    Caption = 'Type'
                  end
                  object cbXLSCellType: TComboBox
                    Left = 110
                    Top = 34
                    Width = 158
                    Height = 21
                    Style = csDropDownList
                    Items.Strings = (
                      'Boolean'
                      'DateTime'
                      'Numeric'
                      'String')
                    TabOrder = 2
                  end
                  object laXLSCellValue: TLabel
                    Left = 6
                    Top = 66
                    Width = 100
                    Height = 13
                    Caption = 'Value'
                  end
                  object edXLSCellValue: TEdit
                    Left = 110
                    Top = 62
                    Width = 158
                    Height = 21
                    TabOrder = 3
                  end
                  object laXLSCellDateTimeFormat: TLabel
                    Left = 6
                    Top = 94
                    Width = 100
                    Height = 13
                    Caption = 'DateTime format'
                  end
                  object edXLSCellDateTimeFormat: TEdit
                    Left = 110
                    Top = 90
                    Width = 158
                    Height = 21
                    TabOrder = 4
                  end
                  object laXLSCellNumericFormat: TLabel
                    Left = 6
                    Top = 122
                    Width = 100
                    Height = 13
                    Caption = 'Numeric format'
                  end
                  object edXLSCellNumericFormat: TEdit
                    Left = 110
                    Top = 118
                    Width = 158
                    Height = 21
                    TabOrder = 5
                  end
                end
              end
            end
            object tshXLSMergedCells: TTabSheet
              Caption = 'Merged Cells'
              object laXLSMergedCellsFirstCol: TLabel
                Left = 6
                Top = 10
                Width = 60
                Height = 13
                Caption = 'First Col'
              end
              object edXLSMergedCellsFirstCol: TEdit
                Left = 68
                Top = 6
                Width = 50
                Height = 21
                TabOrder = 0
              end
              object laXLSMergedCellsFirstRow: TLabel
                Left = 130
                Top = 10
                Width = 60
                Height = 13
                Caption = 'First Row'
              end
              object edXLSMergedCellsFirstRow: TEdit
                Left = 192
                Top = 6
                Width = 50
                Height = 21
                TabOrder = 1
              end
              object laXLSMergedCellsLastCol: TLabel
                Left = 6
                Top = 38
                Width = 60
                Height = 13
                Caption = 'Last Col'
              end
              object edXLSMergedCellsLastCol: TEdit
                Left = 68
                Top = 34
                Width = 50
                Height = 21
                TabOrder = 2
              end
              object laXLSMergedCellsLastRow: TLabel
                Left = 130
                Top = 38
                Width = 60
                Height = 13
                Caption = 'Last Row'
              end
              object edXLSMergedCellsLastRow: TEdit
                Left = 192
                Top = 34
                Width = 50
                Height = 21
                TabOrder = 3
              end
            end
          end
        end
        object tshXLSAdvanced: TTabSheet
          Caption = '&Advanced'
          object laXLSPageHeader: TLabel
            Left = 8
            Top = 12
            Width = 90
            Height = 13
            Caption = 'Page header'
          end
          object edXLSPageHeader: TEdit
            Left = 110
            Top = 8
            Width = 330
            Height = 21
            TabOrder = 0
          end
          object laXLSPageFooter: TLabel
            Left = 8
            Top = 38
            Width = 90
            Height = 13
            Caption = 'Page footer'
          end
          object edXLSPageFooter: TEdit
            Left = 110
            Top = 34
            Width = 330
            Height = 21
            TabOrder = 1
          end
          object laXLSSheetTitle: TLabel
            Left = 8
            Top = 64
            Width = 90
            Height = 13
            Caption = 'Sheet title'
          end
          object edXLSSheetTitle: TEdit
            Left = 110
            Top = 60
            Width = 330
            Height = 21
            TabOrder = 2
          end
          object chXLSAutoCalcColWidth: TCheckBox
            Left = 8
            Top = 90
            Width = 250
            Height = 17
            Caption = 'Auto calculate column width'
            TabOrder = 3
          end
          object chXLSAutoAddSheet: TCheckBox
            Left = 8
            Top = 112
            Width = 250
            Height = 17
            Caption = 'Auto add sheet'
            TabOrder = 4
          end
          object chXLSAutoTruncateValue: TCheckBox
            Left = 8
            Top = 134
            Width = 250
            Height = 17
            Caption = 'Auto truncate value'
            TabOrder = 5
          end
          object laXLSPageBackground: TLabel
            Left = 8
            Top = 164
            Width = 90
            Height = 13
            Caption = 'Background'
          end
          object edXLSPageBackground: TEdit
            Left = 110
            Top = 160
            Width = 304
            Height = 21
            TabOrder = 6
          end
          object bXLSPageBackground: TButton
            Left = 418
            Top = 160
            Width = 22
            Height = 21
            Caption = '...'
            TabOrder = 7
          end
          object laXLSDefRowHeight: TLabel
            Left = 8
            Top = 190
            Width = 90
            Height = 13
            Caption = 'Row Height'
          end
          object edXLSDefRowHeight: TEdit
            Left = 110
            Top = 186
            Width = 60
            Height = 21
            TabOrder = 8
          end
        end
      end
    end
    object tshASCII: TTabSheet
      Caption = 'ASCII Options'
      object gbTXTOptions: TGroupBox
        Left = 6
        Top = 4
        Width = 220
        Height = 100
        Caption = ' TXT Options '
        object chTXTAutoCalcColWidth: TCheckBox
          Left = 10
          Top = 18
          Width = 200
          Height = 17
          Caption = 'Calculate column width'
          TabOrder = 0
        end
        object laTXTSpacing: TLabel
          Left = 10
          Top = 48
          Width = 60
          Height = 13
          Caption = 'Spacing'
        end
        object edTXTSpacing: TEdit
          Left = 90
          Top = 44
          Width = 50
          Height = 21
          Text = '1'
          TabOrder = 1
        end
        object laTXTEncoding: TLabel
          Left = 10
          Top = 74
          Width = 60
          Height = 13
          Caption = 'Encoding'
        end
        object cbTXTEncoding: TComboBox
          Left = 90
          Top = 70
          Width = 100
          Height = 21
          Style = csDropDownList
          TabOrder = 2
        end
      end
      object gbCSVOptions: TGroupBox
        Left = 234
        Top = 4
        Width = 221
        Height = 100
        Caption = ' CSV Options '
        object chCSVQuoteStrings: TCheckBox
          Left = 10
          Top = 18
          Width = 200
          Height = 17
          Caption = 'Quote strings'
          TabOrder = 3
        end
        object laCSVComma: TLabel
          Left = 10
          Top = 48
          Width = 60
          Height = 13
          Caption = 'Comma'
        end
        object edCSVComma: TEdit
          Left = 90
          Top = 44
          Width = 40
          Height = 21
          Text = ','
          TabOrder = 4
        end
        object laCSVQuote: TLabel
          Left = 10
          Top = 74
          Width = 60
          Height = 13
          Caption = 'Quote'
        end
        object edCSVQuote: TEdit
          Left = 90
          Top = 70
          Width = 40
          Height = 21
          TabOrder = 5
        end
      end
    end
    object tshPDF: TTabSheet
      Caption = 'PDF Options'
      object lvPDFFonts: TListView
        Left = 8
        Top = 6
        Width = 130
        Height = 150
        Columns = <
          item
            Caption = 'Font'
            Width = 120
          end>
        HideSelection = False
        ReadOnly = True
        RowSelect = True
        ShowColumnHeaders = False
        TabOrder = 0
        ViewStyle = vsReport
      end
      object cbPDFEnableUserFonts: TCheckBox
        Left = 146
        Top = 6
        Width = 200
        Height = 17
        Caption = 'Enable User Font'
        TabOrder = 1
      end
      object pcPDFFonts: TPageControl
        Left = 146
        Top = 26
        Width = 307
        Height = 130
        TabOrder = 2
        object tsBaseFonts: TTabSheet
          TabVisible = False
          object laPDFFontName: TLabel
            Left = 4
            Top = 8
            Width = 60
            Height = 13
            Caption = 'Font name'
          end
          object cbPDFFontName: TComboBox
            Left = 84
            Top = 4
            Width = 170
            Height = 21
            Style = csDropDownList
            Items.Strings = (
              'Helvetica'
              'Helvetica Bold'
              'Helvetica Oblique'
              'Helvetica Bold Oblique'
              'Courier'
              'Courier Bold'
              'Courier Oblique'
              'Courier Bold Oblique'
              'Times Roman'
              'Times Bold'
              'Times Italic'
              'Times Bold Italic'
              'Symbol'
              'Zapf Dingbats')
            TabOrder = 0
          end
          object laPDFFontEncoding: TLabel
            Left = 4
            Top = 34
            Width = 60
            Height = 13
            Caption = 'Encoding'
          end
          object cbPDFFontEncoding: TComboBox
            Left = 84
            Top = 30
            Width = 170
            Height = 21
            Style = csDropDownList
            Items.Strings = (
              'StandardEncoding'
              'WinAnsiEncoding'
              'MacRomanEncoding'
              'PDFDocEncoding')
            TabOrder = 1
          end
          object laPDFFontSize: TLabel
            Left = 4
            Top = 60
            Width = 60
            Height = 13
            Caption = 'Size'
          end
          object edPDFFontSize: TEdit
            Left = 84
            Top = 56
            Width = 40
            Height = 21
            TabOrder = 2
          end
          object bPDFBaseFontColor: TPanel
            Left = 132
            Top = 55
            Width = 23
            Height = 23
            Hint = 'Font color'
            BevelOuter = bvRaised
            ShowHint = True
            TabOrder = 3
            object pbPDFBaseFontColor: TPaintBox
              Left = 4
              Top = 4
              Width = 15
              Height = 15
            end
          end
          object paPDFSample: TPanel
            Left = 4
            Top = 84
            Width = 290
            Height = 30
            Caption = 'Sample'
            Color = clWhite
            TabOrder = 4
          end
        end
        object tsUserFonts: TTabSheet
          TabVisible = False
          object laPDFUserFontName: TLabel
            Left = 4
            Top = 8
            Width = 60
            Height = 13
            Caption = 'Font name'
          end
          object cbPDFUserFontName: TComboBox
            Left = 84
            Top = 4
            Width = 170
            Height = 21
            Style = csDropDownList
            TabOrder = 0
          end
          object laPDFUserFontSize: TLabel
            Left = 4
            Top = 34
            Width = 60
            Height = 13
            Caption = 'Size'
          end
          object cbPDFUserFontSize: TComboBox
            Left = 84
            Top = 30
            Width = 50
            Height = 21
            Items.Strings = (
              '8'
              '9'
              '10'
              '11'
              '12'
              '14'
              '16'
              '18'
              '20'
              '22'
              '24'
              '26'
              '28'
              '36'
              '48'
              '72')
            TabOrder = 1
          end
          object bPDFUserFontBold: TSpeedButton
            Left = 140
            Top = 29
            Width = 23
            Height = 23
            AllowAllUp = True
            Caption = 'B'
            GroupIndex = 1
          end
          object bPDFUserFontItalic: TSpeedButton
            Left = 164
            Top = 29
            Width = 23
            Height = 23
            AllowAllUp = True
            Caption = 'I'
            GroupIndex = 2
          end
          object bPDFUserFontColor: TPanel
            Left = 192
            Top = 29
            Width = 23
            Height = 23
            Hint = 'Font color'
            BevelOuter = bvRaised
            ShowHint = True
            TabOrder = 2
            object pbPDFUserFontColor: TPaintBox
              Left = 4
              Top = 4
              Width = 15
              Height = 15
            end
          end
          object pbPDFUserSample: TPaintBox
            Left = 4
            Top = 60
            Width = 290
            Height = 54
          end
        end
      end
      object pcPDFOptions: TPageControl
        Left = 8
        Top = 162
        Width = 445
        Height = 170
        TabOrder = 3
        object tshPDFGridOptions: TTabSheet
          Caption = 'Grid Options'
          object laPDFColSpacing: TLabel
            Left = 8
            Top = 12
            Width = 100
            Height = 13
            Caption = 'Column spacing'
          end
          object edPDFColSpacing: TEdit
            Left = 130
            Top = 8
            Width = 60
            Height = 21
            TabOrder = 0
          end
          object laPDFRowSpacing: TLabel
            Left = 8
            Top = 40
            Width = 100
            Height = 13
            Caption = 'Row spacing'
          end
          object edPDFRowSpacing: TEdit
            Left = 130
            Top = 36
            Width = 60
            Height = 21
            TabOrder = 1
          end
          object laPDFGridLineWidth: TLabel
            Left = 8
            Top = 68
            Width = 100
            Height = 13
            Caption = 'Grid line width'
          end
          object edPDFGridLineWidth: TEdit
            Left = 130
            Top = 64
            Width = 60
            Height = 21
            TabOrder = 2
          end
        end
        object tshPDFPageOptions: TTabSheet
          Caption = 'Page Options'
          object laPDFPageFormat: TLabel
            Left = 8
            Top = 10
            Width = 70
            Height = 13
            Caption = 'Page format'
          end
          object cbPDFPageFormat: TComboBox
            Left = 88
            Top = 6
            Width = 120
            Height = 21
            Style = csDropDownList
            Items.Strings = (
              'Letter'
              'Legal'
              'A3'
              'A4'
              'A5'
              'B5(JIS)'
              'US Std Fanfold'
              'Fanfold'
              'User')
            TabOrder = 0
          end
          object laPDFPageWidth: TLabel
            Left = 8
            Top = 36
            Width = 70
            Height = 13
            Caption = 'Width'
          end
          object edPDFPageWidth: TEdit
            Left = 88
            Top = 32
            Width = 60
            Height = 21
            TabOrder = 1
          end
          object laPDFPageHeight: TLabel
            Left = 8
            Top = 62
            Width = 70
            Height = 13
            Caption = 'Height'
          end
          object edPDFPageHeight: TEdit
            Left = 88
            Top = 58
            Width = 60
            Height = 21
            TabOrder = 2
          end
          object laPDFPageUnits: TLabel
            Left = 8
            Top = 88
            Width = 70
            Height = 13
            Caption = 'Units'
          end
          object cbPDFPageUnits: TComboBox
            Left = 88
            Top = 84
            Width = 120
            Height = 21
            Style = csDropDownList
            Items.Strings = (
              'Inches'
              'Millimeters'
              'Dots')
            TabOrder = 3
          end
          object laPDFPageOrientation: TLabel
            Left = 8
            Top = 114
            Width = 70
            Height = 13
            Caption = 'Orientation'
          end
          object cbPDFPageOrientation: TComboBox
            Left = 88
            Top = 110
            Width = 120
            Height = 21
            Style = csDropDownList
            Items.Strings = (
              'Portrait'
              'Landscape')
            TabOrder = 4
          end
          object gbPDFMargins: TGroupBox
            Left = 216
            Top = 2
            Width = 216
            Height = 134
            Caption = ' Margins '
            TabOrder = 5
            object laPDFPageMarginLeft: TLabel
              Left = 8
              Top = 24
              Width = 60
              Height = 13
              Caption = 'Left'
            end
            object edPDFPageMarginLeft: TEdit
              Left = 100
              Top = 20
              Width = 60
              Height = 21
              TabOrder = 0
            end
            object laPDFPageMarginRight: TLabel
              Left = 8
              Top = 50
              Width = 60
              Height = 13
              Caption = 'Right'
            end
            object edPDFPageMarginRight: TEdit
              Left = 100
              Top = 46
              Width = 60
              Height = 21
              TabOrder = 1
            end
            object laPDFPageMarginTop: TLabel
              Left = 8
              Top = 76
              Width = 60
              Height = 13
              Caption = 'Top'
            end
            object edPDFPageMarginTop: TEdit
              Left = 100
              Top = 72
              Width = 60
              Height = 21
              TabOrder = 2
            end
            object laPDFPageMarginBottom: TLabel
              Left = 8
              Top = 102
              Width = 60
              Height = 13
              Caption = 'Bottom'
            end
            object edPDFPageMarginBottom: TEdit
              Left = 100
              Top = 98
              Width = 60
              Height = 21
              TabOrder = 3
            end
          end
        end
      end
    end
    object tshODS: TTabSheet
      Caption = 'ODS Options'
      object pcODSMainOptions: TPageControl
        Left = 4
        Top = 4
        Width = 200
        Height = 300
        TabOrder = 0
        object tsODSOptions: TTabSheet
          Caption = 'Options'
          object lvODSOptions: TListView
            Left = 4
            Top = 4
            Width = 184
            Height = 210
            Columns = <
              item
                Width = 170
              end>
            HideSelection = False
            ReadOnly = True
            RowSelect = True
            ShowColumnHeaders = False
            TabOrder = 0
            ViewStyle = vsReport
          end
          object laODSSheetName: TLabel
            Left = 4
            Top = 222
            Width = 90
            Height = 13
            Caption = 'Sheet Name'
          end
          object edODSSheetName: TEdit
            Left = 4
            Top = 238
            Width = 184
            Height = 21
            TabOrder = 1
          end
        end
        object tsODSStripStyles: TTabSheet
          Caption = 'Styles'
          object bODSAddSStyle: TSpeedButton
            Left = 4
            Top = 4
            Width = 24
            Height = 22
            Caption = '+'
            Hint = 'Add new strip style'
            ShowHint = True
          end
          object bODSRemoveSStyle: TSpeedButton
            Left = 30
            Top = 4
            Width = 24
            Height = 22
            Caption = '-'
            Hint = 'Remove selected strip style'
            ShowHint = True
            Enabled = False
          end
          object bODSMoveUp: TSpeedButton
            Left = 56
            Top = 4
            Width = 24
            Height = 22
            Caption = '^'
            Hint = 'Move selected strip style up'
            ShowHint = True
            Enabled = False
          end
          object bODSMoveDown: TSpeedButton
            Left = 82
            Top = 4
            Width = 24
            Height = 22
            Caption = 'v'
            Hint = 'Move selected strip style down'
            ShowHint = True
            Enabled = False
          end
          object bODSLoadStyle: TSpeedButton
            Left = 116
            Top = 4
            Width = 24
            Height = 22
            Caption = 'Ld'
            Hint = 'Load Strip Styles'
            ShowHint = True
          end
          object bODSSaveStyle: TSpeedButton
            Left = 142
            Top = 4
            Width = 24
            Height = 22
            Caption = 'Sv'
            Hint = 'Save Strip Styles'
            ShowHint = True
          end
          object lvODSSStyles: TListView
            Left = 4
            Top = 30
            Width = 184
            Height = 160
            Columns = <
              item
                Width = 170
              end>
            HideSelection = False
            ReadOnly = True
            RowSelect = True
            ShowColumnHeaders = False
            TabOrder = 0
            ViewStyle = vsReport
          end
          object rgODSStripType: TRadioGroup
            Left = 4
            Top = 194
            Width = 184
            Height = 76
            Caption = ' Strip Type '
            Items.Strings = (
              'None'
              'Column'
              'Row')
            ItemIndex = 0
            TabOrder = 1
          end
        end
      end
      object pcODSDataFormat: TPageControl
        Left = 210
        Top = 4
        Width = 247
        Height = 236
        TabOrder = 1
        object tsODSFont: TTabSheet
          Caption = 'Font'
          object laODSFont: TLabel
            Left = 6
            Top = 4
            Width = 60
            Height = 13
            Caption = 'Font'
          end
          object cbODSFont: TComboBox
            Left = 6
            Top = 20
            Width = 150
            Height = 21
            Style = csDropDownList
            TabOrder = 0
          end
          object laODSFontSize: TLabel
            Left = 162
            Top = 4
            Width = 60
            Height = 13
            Caption = 'Size'
          end
          object cbODSFontSize: TComboBox
            Left = 162
            Top = 20
            Width = 60
            Height = 21
            Style = csDropDown
            Items.Strings = (
              '8'
              '9'
              '10'
              '11'
              '12'
              '14'
              '16'
              '18'
              '20'
              '22'
              '24'
              '26'
              '28'
              '36'
              '48'
              '72')
            TabOrder = 1
          end
          object bODSFont: TSpeedButton
            Left = 6
            Top = 48
            Width = 24
            Height = 22
            Caption = 'A'
            Hint = 'Font Color'
            ShowHint = True
          end
          object pbODSFontColor: TPaintBox
            Left = 9
            Top = 63
            Width = 18
            Height = 4
          end
          object bODSBold: TSpeedButton
            Left = 36
            Top = 48
            Width = 24
            Height = 22
            Caption = 'B'
            Hint = 'Bold'
            ShowHint = True
            GroupIndex = 20
            AllowAllUp = True
          end
          object bODSItalic: TSpeedButton
            Left = 62
            Top = 48
            Width = 24
            Height = 22
            Caption = 'I'
            Hint = 'Italic'
            ShowHint = True
            GroupIndex = 21
            AllowAllUp = True
          end
          object bODSStrikeOut: TSpeedButton
            Left = 88
            Top = 48
            Width = 24
            Height = 22
            Caption = 'S'
            Hint = 'Strike Out'
            ShowHint = True
            GroupIndex = 22
            AllowAllUp = True
          end
          object bODSUnderline: TSpeedButton
            Left = 114
            Top = 48
            Width = 24
            Height = 22
            Caption = 'U'
            Hint = 'Underline'
            ShowHint = True
            GroupIndex = 23
            AllowAllUp = True
          end
          object bODSLeft: TSpeedButton
            Left = 6
            Top = 76
            Width = 24
            Height = 22
            Caption = 'L'
            Hint = 'Left'
            ShowHint = True
            GroupIndex = 1
            Down = True
          end
          object bODSCenter: TSpeedButton
            Left = 32
            Top = 76
            Width = 24
            Height = 22
            Caption = 'C'
            Hint = 'Center'
            ShowHint = True
            GroupIndex = 1
          end
          object bODSRight: TSpeedButton
            Left = 58
            Top = 76
            Width = 24
            Height = 22
            Caption = 'R'
            Hint = 'Right'
            ShowHint = True
            GroupIndex = 1
          end
          object bODSJustify: TSpeedButton
            Left = 84
            Top = 76
            Width = 24
            Height = 22
            Caption = 'J'
            Hint = 'Justify'
            ShowHint = True
            GroupIndex = 1
          end
          object bODSTop: TSpeedButton
            Left = 118
            Top = 76
            Width = 24
            Height = 22
            Caption = 'T'
            Hint = 'Top'
            ShowHint = True
            GroupIndex = 2
          end
          object bODSMiddle: TSpeedButton
            Left = 144
            Top = 76
            Width = 24
            Height = 22
            Caption = 'M'
            Hint = 'Middle'
            ShowHint = True
            GroupIndex = 2
          end
          object bODSBottom: TSpeedButton
            Left = 170
            Top = 76
            Width = 24
            Height = 22
            Caption = 'Bt'
            Hint = 'Bottom'
            ShowHint = True
            GroupIndex = 2
            Down = True
          end
          object cbODSBackground: TCheckBox
            Left = 6
            Top = 108
            Width = 140
            Height = 17
            Caption = 'Use Background'
            TabOrder = 2
          end
          object bODSBackgroundColor: TSpeedButton
            Left = 150
            Top = 106
            Width = 24
            Height = 22
            Caption = ''
            Hint = 'Background Color'
            ShowHint = True
          end
          object pbODSBackColor: TPaintBox
            Left = 153
            Top = 121
            Width = 18
            Height = 4
          end
        end
        object tsODSBorder: TTabSheet
          Caption = 'Border'
          object cbODSUseBorder: TCheckBox
            Left = 6
            Top = 6
            Width = 140
            Height = 17
            Caption = 'Use Border'
            TabOrder = 0
          end
          object laODSBorderColor: TLabel
            Left = 6
            Top = 36
            Width = 90
            Height = 13
            Caption = 'Border Color'
          end
          object bODSBorderColor: TSpeedButton
            Left = 100
            Top = 32
            Width = 24
            Height = 22
            Caption = ''
            Hint = 'Border Color'
            ShowHint = True
          end
          object pbODSBorderColor: TPaintBox
            Left = 103
            Top = 47
            Width = 18
            Height = 4
          end
          object laODSBorderWidth: TLabel
            Left = 6
            Top = 64
            Width = 90
            Height = 13
            Caption = 'Border Width'
          end
          object edODSBorderWidth: TEdit
            Left = 100
            Top = 60
            Width = 40
            Height = 21
            Text = '1'
            TabOrder = 1
          end
        end
      end
      object laODSSampleCellLabel: TLabel
        Left = 210
        Top = 246
        Width = 90
        Height = 13
        Caption = 'Sample Text'
      end
      object pbODSSample: TPaintBox
        Left = 210
        Top = 262
        Width = 247
        Height = 42
        Hint = 'Sample Text'
        ShowHint = True
      end
    end
    object tshODT: TTabSheet
      Caption = 'ODT Options'
      object pcODTMainOptions: TPageControl
        Left = 4
        Top = 4
        Width = 200
        Height = 300
        TabOrder = 0
        object tsODTOptions: TTabSheet
          Caption = 'Options'
          object lvODTOptions: TListView
            Left = 4
            Top = 4
            Width = 184
            Height = 210
            Columns = <
              item
                Width = 170
              end>
            HideSelection = False
            ReadOnly = True
            RowSelect = True
            ShowColumnHeaders = False
            TabOrder = 0
            ViewStyle = vsReport
          end
          object laODTTableName: TLabel
            Left = 4
            Top = 222
            Width = 90
            Height = 13
            Caption = 'Table Name'
          end
          object edODTTableName: TEdit
            Left = 4
            Top = 238
            Width = 184
            Height = 21
            TabOrder = 1
          end
        end
        object tsODTStripStyles: TTabSheet
          Caption = 'Styles'
          object bODTAddSStyle: TSpeedButton
            Left = 4
            Top = 4
            Width = 24
            Height = 22
            Caption = '+'
            Hint = 'Add new strip style'
            ShowHint = True
          end
          object bODTRemoveSStyle: TSpeedButton
            Left = 30
            Top = 4
            Width = 24
            Height = 22
            Caption = '-'
            Hint = 'Remove selected strip style'
            ShowHint = True
            Enabled = False
          end
          object bODTMoveUp: TSpeedButton
            Left = 56
            Top = 4
            Width = 24
            Height = 22
            Caption = '^'
            Hint = 'Move selected strip style up'
            ShowHint = True
            Enabled = False
          end
          object bODTMoveDown: TSpeedButton
            Left = 82
            Top = 4
            Width = 24
            Height = 22
            Caption = 'v'
            Hint = 'Move selected strip style down'
            ShowHint = True
            Enabled = False
          end
          object bODTLoadStyle: TSpeedButton
            Left = 116
            Top = 4
            Width = 24
            Height = 22
            Caption = 'Ld'
            Hint = 'Load Strip Styles'
            ShowHint = True
          end
          object bODTSaveStyle: TSpeedButton
            Left = 142
            Top = 4
            Width = 24
            Height = 22
            Caption = 'Sv'
            Hint = 'Save Strip Styles'
            ShowHint = True
          end
          object lvODTSStyles: TListView
            Left = 4
            Top = 30
            Width = 184
            Height = 160
            Columns = <
              item
                Width = 170
              end>
            HideSelection = False
            ReadOnly = True
            RowSelect = True
            ShowColumnHeaders = False
            TabOrder = 0
            ViewStyle = vsReport
          end
          object rgODTStripType: TRadioGroup
            Left = 4
            Top = 194
            Width = 184
            Height = 76
            Caption = ' Strip Type '
            Items.Strings = (
              'None'
              'Column'
              'Row')
            ItemIndex = 0
            TabOrder = 1
          end
        end
        object tsODTBorder: TTabSheet
          Caption = 'Border'
          object cbODTUseBorder: TCheckBox
            Left = 6
            Top = 6
            Width = 140
            Height = 17
            Caption = 'Use Border'
            TabOrder = 0
          end
          object laODTBorderColor: TLabel
            Left = 6
            Top = 36
            Width = 90
            Height = 13
            Caption = 'Border Color'
          end
          object bODTBorderColor: TSpeedButton
            Left = 100
            Top = 32
            Width = 24
            Height = 22
            Caption = ''
            Hint = 'Border Color'
            ShowHint = True
          end
          object pbODTTextBorder: TPaintBox
            Left = 103
            Top = 47
            Width = 18
            Height = 4
          end
          object laODTBorderWidth: TLabel
            Left = 6
            Top = 64
            Width = 90
            Height = 13
            Caption = 'Border Width'
          end
          object edODTBorderWidth: TEdit
            Left = 100
            Top = 60
            Width = 40
            Height = 21
            Text = '1'
            TabOrder = 1
          end
        end
      end
      object pcODTDataFormat: TPageControl
        Left = 210
        Top = 4
        Width = 247
        Height = 236
        TabOrder = 1
        object tsODTTextSheet: TTabSheet
          Caption = 'Font'
          TabVisible = False
          object laODTTextFont: TLabel
            Left = 6
            Top = 4
            Width = 60
            Height = 13
            Caption = 'Font'
          end
          object cbODTTextFont: TComboBox
            Left = 6
            Top = 20
            Width = 150
            Height = 21
            Style = csDropDownList
            TabOrder = 0
          end
          object laODTTextSize: TLabel
            Left = 162
            Top = 4
            Width = 60
            Height = 13
            Caption = 'Size'
          end
          object cbODTTextFontSize: TComboBox
            Left = 162
            Top = 20
            Width = 60
            Height = 21
            Style = csDropDown
            Items.Strings = (
              '8'
              '9'
              '10'
              '11'
              '12'
              '14'
              '16'
              '18'
              '20'
              '22'
              '24'
              '26'
              '28'
              '36'
              '48'
              '72')
            TabOrder = 1
          end
          object bODTTextFontColor: TSpeedButton
            Left = 6
            Top = 48
            Width = 24
            Height = 22
            Caption = 'A'
            Hint = 'Font Color'
            ShowHint = True
          end
          object pbODTTextFontColor: TPaintBox
            Left = 9
            Top = 63
            Width = 18
            Height = 4
          end
          object bODTTextBold: TSpeedButton
            Left = 36
            Top = 48
            Width = 24
            Height = 22
            Caption = 'B'
            Hint = 'Bold'
            ShowHint = True
            GroupIndex = 20
            AllowAllUp = True
          end
          object bODTTextItalic: TSpeedButton
            Left = 62
            Top = 48
            Width = 24
            Height = 22
            Caption = 'I'
            Hint = 'Italic'
            ShowHint = True
            GroupIndex = 21
            AllowAllUp = True
          end
          object bODTTextStrikeOut: TSpeedButton
            Left = 88
            Top = 48
            Width = 24
            Height = 22
            Caption = 'S'
            Hint = 'Strike Out'
            ShowHint = True
            GroupIndex = 22
            AllowAllUp = True
          end
          object bODTTextUnderline: TSpeedButton
            Left = 114
            Top = 48
            Width = 24
            Height = 22
            Caption = 'U'
            Hint = 'Underline'
            ShowHint = True
            GroupIndex = 23
            AllowAllUp = True
          end
          object bODTTextLeft: TSpeedButton
            Left = 6
            Top = 76
            Width = 24
            Height = 22
            Caption = 'L'
            Hint = 'Left'
            ShowHint = True
            GroupIndex = 1
            Down = True
          end
          object bODTTextCenter: TSpeedButton
            Left = 32
            Top = 76
            Width = 24
            Height = 22
            Caption = 'C'
            Hint = 'Center'
            ShowHint = True
            GroupIndex = 1
          end
          object bODTTextRight: TSpeedButton
            Left = 58
            Top = 76
            Width = 24
            Height = 22
            Caption = 'R'
            Hint = 'Right'
            ShowHint = True
            GroupIndex = 1
          end
          object bODTTextJustify: TSpeedButton
            Left = 84
            Top = 76
            Width = 24
            Height = 22
            Caption = 'J'
            Hint = 'Justify'
            ShowHint = True
            GroupIndex = 1
          end
          object cbODTTextBackground: TCheckBox
            Left = 6
            Top = 108
            Width = 140
            Height = 17
            Caption = 'Use Background'
            TabOrder = 2
          end
          object bODTTextBackground: TSpeedButton
            Left = 150
            Top = 106
            Width = 24
            Height = 22
            Caption = ''
            Hint = 'Background Color'
            ShowHint = True
          end
          object pbODTTextBackground: TPaintBox
            Left = 153
            Top = 121
            Width = 18
            Height = 4
          end
          object cbODTTextHighlight: TCheckBox
            Left = 6
            Top = 138
            Width = 140
            Height = 17
            Caption = 'Use Highlight'
            TabOrder = 3
          end
          object bODTTextHighlight: TSpeedButton
            Left = 150
            Top = 136
            Width = 24
            Height = 22
            Caption = ''
            Hint = 'Highlight Color'
            ShowHint = True
          end
          object pbODTTextHighlight: TPaintBox
            Left = 153
            Top = 151
            Width = 18
            Height = 4
          end
        end
        object tsODTCellSheet: TTabSheet
          Caption = 'Font'
          TabVisible = False
          object laODTCellFont: TLabel
            Left = 6
            Top = 4
            Width = 60
            Height = 13
            Caption = 'Font'
          end
          object cbODTCellFont: TComboBox
            Left = 6
            Top = 20
            Width = 150
            Height = 21
            Style = csDropDownList
            TabOrder = 0
          end
          object laODTCellFontSize: TLabel
            Left = 162
            Top = 4
            Width = 60
            Height = 13
            Caption = 'Size'
          end
          object cbODTCellFontSize: TComboBox
            Left = 162
            Top = 20
            Width = 60
            Height = 21
            Style = csDropDown
            Items.Strings = (
              '8'
              '9'
              '10'
              '11'
              '12'
              '14'
              '16'
              '18'
              '20'
              '22'
              '24'
              '26'
              '28'
              '36'
              '48'
              '72')
            TabOrder = 1
          end
          object bODTCellFontColor: TSpeedButton
            Left = 6
            Top = 48
            Width = 24
            Height = 22
            Caption = 'A'
            Hint = 'Font Color'
            ShowHint = True
          end
          object pbODTCellFontColor: TPaintBox
            Left = 9
            Top = 63
            Width = 18
            Height = 4
          end
          object bODTCellBold: TSpeedButton
            Left = 36
            Top = 48
            Width = 24
            Height = 22
            Caption = 'B'
            Hint = 'Bold'
            ShowHint = True
            GroupIndex = 20
            AllowAllUp = True
          end
          object bODTCellItalic: TSpeedButton
            Left = 62
            Top = 48
            Width = 24
            Height = 22
            Caption = 'I'
            Hint = 'Italic'
            ShowHint = True
            GroupIndex = 21
            AllowAllUp = True
          end
          object bODTCellStrikeOut: TSpeedButton
            Left = 88
            Top = 48
            Width = 24
            Height = 22
            Caption = 'S'
            Hint = 'Strike Out'
            ShowHint = True
            GroupIndex = 22
            AllowAllUp = True
          end
          object bODTCellUnderline: TSpeedButton
            Left = 114
            Top = 48
            Width = 24
            Height = 22
            Caption = 'U'
            Hint = 'Underline'
            ShowHint = True
            GroupIndex = 23
            AllowAllUp = True
          end
          object bODTCellLeft: TSpeedButton
            Left = 6
            Top = 76
            Width = 24
            Height = 22
            Caption = 'L'
            Hint = 'Left'
            ShowHint = True
            GroupIndex = 1
            Down = True
          end
          object bODTCellCenter: TSpeedButton
            Left = 32
            Top = 76
            Width = 24
            Height = 22
            Caption = 'C'
            Hint = 'Center'
            ShowHint = True
            GroupIndex = 1
          end
          object bODTCellRight: TSpeedButton
            Left = 58
            Top = 76
            Width = 24
            Height = 22
            Caption = 'R'
            Hint = 'Right'
            ShowHint = True
            GroupIndex = 1
          end
          object bODTCellJustify: TSpeedButton
            Left = 84
            Top = 76
            Width = 24
            Height = 22
            Caption = 'J'
            Hint = 'Justify'
            ShowHint = True
            GroupIndex = 1
          end
          object bODTCellTop: TSpeedButton
            Left = 118
            Top = 76
            Width = 24
            Height = 22
            Caption = 'T'
            Hint = 'Top'
            ShowHint = True
            GroupIndex = 2
          end
          object bODTCellMiddle: TSpeedButton
            Left = 144
            Top = 76
            Width = 24
            Height = 22
            Caption = 'M'
            Hint = 'Middle'
            ShowHint = True
            GroupIndex = 2
          end
          object bODTCellBottom: TSpeedButton
            Left = 170
            Top = 76
            Width = 24
            Height = 22
            Caption = 'Bt'
            Hint = 'Bottom'
            ShowHint = True
            GroupIndex = 2
            Down = True
          end
          object cbODTCellBackground: TCheckBox
            Left = 6
            Top = 108
            Width = 140
            Height = 17
            Caption = 'Use Background'
            TabOrder = 2
          end
          object bODTCellBackground: TSpeedButton
            Left = 150
            Top = 106
            Width = 24
            Height = 22
            Caption = ''
            Hint = 'Background Color'
            ShowHint = True
          end
          object pbODTCellBackground: TPaintBox
            Left = 153
            Top = 121
            Width = 18
            Height = 4
          end
          object cbODTCellHighlight: TCheckBox
            Left = 6
            Top = 138
            Width = 140
            Height = 17
            Caption = 'Use Highlight'
            TabOrder = 3
          end
          object bODTCellHighlight: TSpeedButton
            Left = 150
            Top = 136
            Width = 24
            Height = 22
            Caption = ''
            Hint = 'Highlight Color'
            ShowHint = True
          end
          object pbODTCellHighlight: TPaintBox
            Left = 153
            Top = 151
            Width = 18
            Height = 4
          end
        end
      end
      object laODTSample: TLabel
        Left = 210
        Top = 246
        Width = 90
        Height = 13
        Caption = 'Sample Text'
      end
      object pbODTSample: TPaintBox
        Left = 210
        Top = 262
        Width = 247
        Height = 42
        Hint = 'Sample Text'
        ShowHint = True
      end
    end
    object tshXlsx: TTabSheet
      Caption = 'Xlsx Options'
      object pcXlsxMainOptions: TPageControl
        Left = 4
        Top = 4
        Width = 200
        Height = 300
        TabOrder = 0
        object tsXlsxOptions: TTabSheet
          Caption = 'Options'
          Tag = 1
          object lvXlsxOptions: TListView
            Left = 4
            Top = 4
            Width = 184
            Height = 210
            Columns = <
              item
                Width = 170
              end>
            HideSelection = False
            ReadOnly = True
            RowSelect = True
            ShowColumnHeaders = False
            TabOrder = 0
            ViewStyle = vsReport
          end
          object laXlsxSheetName: TLabel
            Left = 4
            Top = 222
            Width = 90
            Height = 13
            Caption = 'Sheet name'
          end
          object edXlsxSheetName: TEdit
            Left = 4
            Top = 238
            Width = 184
            Height = 21
            TabOrder = 1
          end
        end
        object tsXlsxStripStyles: TTabSheet
          Caption = 'Styles'
          Tag = 2
          object btnXlsxAddSStyle: TSpeedButton
            Left = 4
            Top = 4
            Width = 24
            Height = 22
            Caption = '+'
            Hint = 'Add new strip style'
            ShowHint = True
          end
          object btnXlsxRemoveSStyle: TSpeedButton
            Left = 30
            Top = 4
            Width = 24
            Height = 22
            Caption = '-'
            Hint = 'Remove selected strip style'
            ShowHint = True
            Enabled = False
          end
          object btnXlsxMoveUp: TSpeedButton
            Left = 56
            Top = 4
            Width = 24
            Height = 22
            Caption = '^'
            Hint = 'Move selected strip style up'
            ShowHint = True
            Enabled = False
          end
          object btnXlsxMoveDown: TSpeedButton
            Left = 82
            Top = 4
            Width = 24
            Height = 22
            Caption = 'v'
            Hint = 'Move selected strip style down'
            ShowHint = True
            Enabled = False
          end
          object lvXlsxSStyles: TListView
            Left = 4
            Top = 30
            Width = 184
            Height = 160
            Columns = <
              item
                Width = 170
              end>
            HideSelection = False
            ReadOnly = True
            RowSelect = True
            ShowColumnHeaders = False
            TabOrder = 0
            ViewStyle = vsReport
          end
          object rgXlsxStripType: TRadioGroup
            Left = 4
            Top = 194
            Width = 184
            Height = 76
            Caption = ' Strip Type '
            Items.Strings = (
              'None'
              'Column'
              'Row')
            ItemIndex = 0
            TabOrder = 1
          end
        end
      end
      object pcXlsxDataFormat: TPageControl
        Left = 210
        Top = 4
        Width = 247
        Height = 236
        TabOrder = 1
        object tsXlsxFont: TTabSheet
          Caption = 'Font'
          object laXlsxFont: TLabel
            Left = 6
            Top = 4
            Width = 60
            Height = 13
            Caption = 'Font'
          end
          object cbXlsxFont: TComboBox
            Left = 6
            Top = 20
            Width = 150
            Height = 21
            Style = csDropDownList
            TabOrder = 0
          end
          object laXlsxFontSize: TLabel
            Left = 162
            Top = 4
            Width = 60
            Height = 13
            Caption = 'Size'
          end
          object cbXlsxFontSize: TComboBox
            Left = 162
            Top = 20
            Width = 60
            Height = 21
            Style = csDropDown
            Items.Strings = (
              '8'
              '9'
              '10'
              '11'
              '12'
              '14'
              '16'
              '18'
              '20'
              '22'
              '24'
              '26'
              '28'
              '36'
              '48'
              '72')
            TabOrder = 1
          end
          object btnXlsxFontColor: TSpeedButton
            Left = 6
            Top = 48
            Width = 24
            Height = 22
            Caption = 'A'
            Hint = 'Font Color'
            ShowHint = True
          end
          object pbXlsxFontColor: TPaintBox
            Left = 9
            Top = 63
            Width = 18
            Height = 4
          end
          object btnXlsxBold: TSpeedButton
            Left = 36
            Top = 48
            Width = 24
            Height = 22
            Caption = 'B'
            Hint = 'Bold'
            ShowHint = True
            GroupIndex = 20
            AllowAllUp = True
          end
          object btnXlsxItalic: TSpeedButton
            Left = 62
            Top = 48
            Width = 24
            Height = 22
            Caption = 'I'
            Hint = 'Italic'
            ShowHint = True
            GroupIndex = 21
            AllowAllUp = True
          end
          object btnXlsxUnderlineSingle: TSpeedButton
            Left = 88
            Top = 48
            Width = 24
            Height = 22
            Caption = 'U'
            Hint = 'Underline'
            ShowHint = True
            GroupIndex = 22
            AllowAllUp = True
          end
          object btnXlsxHorizontalLeft: TSpeedButton
            Left = 6
            Top = 76
            Width = 24
            Height = 22
            Caption = 'L'
            Hint = 'Left'
            ShowHint = True
            GroupIndex = 1
            Down = True
          end
          object btnXlsxHorizontalCenter: TSpeedButton
            Left = 32
            Top = 76
            Width = 24
            Height = 22
            Caption = 'C'
            Hint = 'Center'
            ShowHint = True
            GroupIndex = 1
          end
          object btnXlsxHorizontalRight: TSpeedButton
            Left = 58
            Top = 76
            Width = 24
            Height = 22
            Caption = 'R'
            Hint = 'Right'
            ShowHint = True
            GroupIndex = 1
          end
          object btnXlsxVerticalTop: TSpeedButton
            Left = 92
            Top = 76
            Width = 24
            Height = 22
            Caption = 'T'
            Hint = 'Top'
            ShowHint = True
            GroupIndex = 2
          end
          object btnXlsxVerticalCenter: TSpeedButton
            Left = 118
            Top = 76
            Width = 24
            Height = 22
            Caption = 'M'
            Hint = 'Middle'
            ShowHint = True
            GroupIndex = 2
          end
          object btnXlsxVerticalBottom: TSpeedButton
            Left = 144
            Top = 76
            Width = 24
            Height = 22
            Caption = 'Bt'
            Hint = 'Bottom'
            ShowHint = True
            GroupIndex = 2
            Down = True
          end
          object btnXlsxWrapText: TSpeedButton
            Left = 6
            Top = 106
            Width = 80
            Height = 22
            Caption = 'Wrap Text'
            Hint = 'Wrap Text'
            ShowHint = True
            GroupIndex = 30
            AllowAllUp = True
          end
          object chkXlsxUseBackground: TCheckBox
            Left = 6
            Top = 138
            Width = 140
            Height = 17
            Caption = 'Use Background'
            TabOrder = 2
          end
          object btnXlsxBackgroundColor: TSpeedButton
            Left = 150
            Top = 136
            Width = 24
            Height = 22
            Caption = ''
            Hint = 'Background Color'
            ShowHint = True
          end
          object pbXlsxBackColor: TPaintBox
            Left = 153
            Top = 151
            Width = 18
            Height = 4
          end
        end
        object tsXlsxBorder: TTabSheet
          Caption = 'Border'
          object chkXlsxUseBorder: TCheckBox
            Left = 6
            Top = 6
            Width = 140
            Height = 17
            Caption = 'Use Border'
            TabOrder = 0
          end
          object laXlsxBorderColor: TLabel
            Left = 6
            Top = 36
            Width = 90
            Height = 13
            Caption = 'Border Color'
          end
          object btnXlsxBorderColor: TSpeedButton
            Left = 100
            Top = 32
            Width = 24
            Height = 22
            Caption = ''
            Hint = 'Border Color'
            ShowHint = True
          end
          object pbXlsxBorderColor: TPaintBox
            Left = 103
            Top = 47
            Width = 18
            Height = 4
          end
          object laXlsxBorderStyle: TLabel
            Left = 6
            Top = 64
            Width = 90
            Height = 13
            Caption = 'Border Style'
          end
          object cbXlsxBorderStyle: TComboBox
            Left = 100
            Top = 60
            Width = 130
            Height = 21
            Style = csDropDownList
            Items.Strings = (
              'Thin'
              'Dashed'
              'DashDot'
              'DashDotDot'
              'Dotted'
              'Hair'
              'Double'
              'Thick'
              'Medium'
              'MediumDashed'
              'MediumDashDot'
              'SlantDashDot'
              'MediumDashDotDot')
            TabOrder = 1
          end
        end
      end
      object laXlsxSampleCellLabel: TLabel
        Left = 210
        Top = 246
        Width = 90
        Height = 13
        Caption = 'Sample Text'
      end
      object pbXlsxSample: TPaintBox
        Left = 210
        Top = 262
        Width = 247
        Height = 42
        Hint = 'Sample Text'
        ShowHint = True
      end
      object chXlsxAutoCalcColWidth: TCheckBox
        Left = 4
        Top = 310
        Width = 250
        Height = 17
        Caption = 'Auto calculate column width'
        TabOrder = 2
      end
    end
    object tshDocx: TTabSheet
      Caption = 'Docx Options'
      object pcDocxMainOptions: TPageControl
        Left = 4
        Top = 4
        Width = 200
        Height = 300
        TabOrder = 0
        object tsDocxOptions: TTabSheet
          Caption = 'Options'
          Tag = 1
          object lvDocxOptions: TListView
            Left = 4
            Top = 4
            Width = 184
            Height = 264
            Columns = <
              item
                Width = 170
              end>
            HideSelection = False
            ReadOnly = True
            RowSelect = True
            ShowColumnHeaders = False
            TabOrder = 0
            ViewStyle = vsReport
          end
        end
        object tsDocxStripStyles: TTabSheet
          Caption = 'Styles'
          Tag = 2
          object btnDocxAddSStyle: TSpeedButton
            Left = 4
            Top = 4
            Width = 24
            Height = 22
            Caption = '+'
            Hint = 'Add new strip style'
            ShowHint = True
          end
          object btnDocxRemoveSStyle: TSpeedButton
            Left = 30
            Top = 4
            Width = 24
            Height = 22
            Caption = '-'
            Hint = 'Remove selected strip style'
            ShowHint = True
            Enabled = False
          end
          object btnDocxMoveUp: TSpeedButton
            Left = 56
            Top = 4
            Width = 24
            Height = 22
            Caption = '^'
            Hint = 'Move selected strip style up'
            ShowHint = True
            Enabled = False
          end
          object btnDocxMoveDown: TSpeedButton
            Left = 82
            Top = 4
            Width = 24
            Height = 22
            Caption = 'v'
            Hint = 'Move selected strip style down'
            ShowHint = True
            Enabled = False
          end
          object lvDocxSStyles: TListView
            Left = 4
            Top = 30
            Width = 184
            Height = 160
            Columns = <
              item
                Width = 170
              end>
            HideSelection = False
            ReadOnly = True
            RowSelect = True
            ShowColumnHeaders = False
            TabOrder = 0
            ViewStyle = vsReport
          end
          object rgDocxStripType: TRadioGroup
            Left = 4
            Top = 194
            Width = 184
            Height = 76
            Caption = ' Strip Type '
            Items.Strings = (
              'None'
              'Column'
              'Row')
            ItemIndex = 0
            TabOrder = 1
          end
        end
        object tsDocxBorder: TTabSheet
          Caption = 'Border'
          Tag = 3
          object chkDocxUseBorder: TCheckBox
            Left = 6
            Top = 6
            Width = 140
            Height = 17
            Caption = 'Use Border'
            TabOrder = 0
          end
          object laDocxBorderColor: TLabel
            Left = 6
            Top = 36
            Width = 80
            Height = 13
            Caption = 'Border Color'
          end
          object btnDocxBorderColor: TSpeedButton
            Left = 100
            Top = 32
            Width = 24
            Height = 22
            Caption = ''
            Hint = 'Border Color'
            ShowHint = True
          end
          object pbDocxBorder: TPaintBox
            Left = 103
            Top = 47
            Width = 18
            Height = 4
          end
          object laDocxBorderStyle: TLabel
            Left = 6
            Top = 64
            Width = 80
            Height = 13
            Caption = 'Border Style'
          end
          object cbDocxBorderStyle: TComboBox
            Left = 6
            Top = 80
            Width = 180
            Height = 21
            Style = csDropDownList
            Items.Strings = (
              'Single'
              'Thick'
              'Double'
              'Hairline'
              'Dot'
              'DashLargeGap'
              'DotDash'
              'DotDotDash'
              'Triple'
              'ThinThickSmallGap'
              'ThickThinSmallGap'
              'ThinThickThinSmallGap'
              'ThinThickMediumGap'
              'ThickThinMediumGap'
              'ThinThickThinMediumGap'
              'ThinThickLargeGap'
              'ThickThinLargeGap'
              'ThinThickThinLargeGap'
              'Wave'
              'DoubleWave'
              'DashSmallGap'
              'DashDotStroker'
              'Emboss3D'
              'Engrave3D')
            TabOrder = 1
          end
        end
      end
      object pcDocxDataFormat: TPageControl
        Left = 210
        Top = 4
        Width = 247
        Height = 236
        TabOrder = 1
        object tsDocxFont: TTabSheet
          Caption = 'Font'
          object laDocxFont: TLabel
            Left = 6
            Top = 4
            Width = 60
            Height = 13
            Caption = 'Font'
          end
          object cbDocxFont: TComboBox
            Left = 6
            Top = 20
            Width = 150
            Height = 21
            Style = csDropDownList
            TabOrder = 0
          end
          object laDocxFontSize: TLabel
            Left = 162
            Top = 4
            Width = 60
            Height = 13
            Caption = 'Size'
          end
          object cbDocxFontSize: TComboBox
            Left = 162
            Top = 20
            Width = 60
            Height = 21
            Style = csDropDown
            Items.Strings = (
              '8'
              '9'
              '10'
              '11'
              '12'
              '14'
              '16'
              '18'
              '20'
              '22'
              '24'
              '26'
              '28'
              '36'
              '48'
              '72')
            TabOrder = 1
          end
          object btnDocxFontColor: TSpeedButton
            Left = 6
            Top = 48
            Width = 24
            Height = 22
            Caption = 'A'
            Hint = 'Font Color'
            ShowHint = True
          end
          object pbDocxFontColor: TPaintBox
            Left = 9
            Top = 63
            Width = 18
            Height = 4
          end
          object btnDocxBold: TSpeedButton
            Left = 36
            Top = 48
            Width = 24
            Height = 22
            Caption = 'B'
            Hint = 'Bold'
            ShowHint = True
            GroupIndex = 20
            AllowAllUp = True
          end
          object btnDocxItalic: TSpeedButton
            Left = 62
            Top = 48
            Width = 24
            Height = 22
            Caption = 'I'
            Hint = 'Italic'
            ShowHint = True
            GroupIndex = 21
            AllowAllUp = True
          end
          object btnDocxUnderline: TSpeedButton
            Left = 88
            Top = 48
            Width = 24
            Height = 22
            Caption = 'U'
            Hint = 'Underline'
            ShowHint = True
            GroupIndex = 22
            AllowAllUp = True
          end
          object btnDocxStrikeOut: TSpeedButton
            Left = 114
            Top = 48
            Width = 24
            Height = 22
            Caption = 'S'
            Hint = 'Strike Out'
            ShowHint = True
            GroupIndex = 23
            AllowAllUp = True
          end
          object btnDocxLeft: TSpeedButton
            Left = 6
            Top = 76
            Width = 24
            Height = 22
            Caption = 'L'
            Hint = 'Left'
            ShowHint = True
            GroupIndex = 1
            Down = True
          end
          object btnDocxCenter: TSpeedButton
            Left = 32
            Top = 76
            Width = 24
            Height = 22
            Caption = 'C'
            Hint = 'Center'
            ShowHint = True
            GroupIndex = 1
          end
          object btnDocxRight: TSpeedButton
            Left = 58
            Top = 76
            Width = 24
            Height = 22
            Caption = 'R'
            Hint = 'Right'
            ShowHint = True
            GroupIndex = 1
          end
          object btnDocxJustify: TSpeedButton
            Left = 84
            Top = 76
            Width = 24
            Height = 22
            Caption = 'J'
            Hint = 'Justify'
            ShowHint = True
            GroupIndex = 1
          end
          object chkDocxBackground: TCheckBox
            Left = 6
            Top = 108
            Width = 140
            Height = 17
            Caption = 'Use Background'
            TabOrder = 2
          end
          object btnDocxBackground: TSpeedButton
            Left = 150
            Top = 106
            Width = 24
            Height = 22
            Caption = ''
            Hint = 'Background Color'
            ShowHint = True
          end
          object pbDocxBackground: TPaintBox
            Left = 153
            Top = 121
            Width = 18
            Height = 4
          end
          object chkDocxHighlight: TCheckBox
            Left = 6
            Top = 138
            Width = 140
            Height = 17
            Caption = 'Use Highlight'
            TabOrder = 3
          end
          object cbDocxHighlight: TComboBox
            Left = 6
            Top = 158
            Width = 150
            Height = 21
            Style = csDropDownList
            Items.Strings = (
              'None'
              'Yellow'
              'Green'
              'Cyan'
              'Magenta'
              'Blue'
              'Red'
              'DarkBlue'
              'DarkCyan'
              'DarkGreen'
              'DarkMagenta'
              'DarkRed'
              'DarkYellow'
              'DarkGray'
              'LightGray'
              'Black')
            TabOrder = 4
          end
        end
      end
      object laDocxSampleCellLabel: TLabel
        Left = 210
        Top = 246
        Width = 90
        Height = 13
        Caption = 'Sample Text'
      end
      object pbDocxSample: TPaintBox
        Left = 210
        Top = 262
        Width = 247
        Height = 42
        Hint = 'Sample Text'
        ShowHint = True
      end
    end
    object tshAccess: TTabSheet
      Caption = 'Access Options'
      object gbAccessTableOptions: TGroupBox
        Left = 6
        Top = 4
        Width = 449
        Height = 96
        Caption = ' Table Options '
        object laAccessTableName: TLabel
          Left = 10
          Top = 22
          Width = 80
          Height = 13
          Caption = 'Table Name'
        end
        object edAccessTableName: TEdit
          Left = 100
          Top = 18
          Width = 200
          Height = 21
          TabOrder = 0
        end
        object laAccessPassword: TLabel
          Left = 10
          Top = 48
          Width = 80
          Height = 13
          Caption = 'Password'
        end
        object edAccessPassword: TEdit
          Left = 100
          Top = 44
          Width = 200
          Height = 21
          PasswordChar = '*'
          TabOrder = 1
        end
        object chAccessCreateTable: TCheckBox
          Left = 10
          Top = 72
          Width = 300
          Height = 17
          Caption = 'Create table if it does not exist'
          TabOrder = 2
        end
      end
    end
  end
  object pmTools: TPopupMenu
    object miLoadOptions: TMenuItem
      Caption = 'Load Export Options'
    end
    object miSaveOptions: TMenuItem
      Caption = 'Save Export Options'
    end
  end
  object sdExportFile: TSaveDialog
    Options = [ofOverwritePrompt, ofHideReadOnly, ofEnableSizing]
  end
  object sdOptions: TSaveDialog
    DefaultExt = 'cfg'
    Filter = 'Configuration files (*.cfg)|*.cfg|All files (*.*)|*.*'
    Options = [ofOverwritePrompt, ofHideReadOnly, ofEnableSizing]
  end
  object odOptions: TOpenDialog
    DefaultExt = 'cfg'
    Filter = 'Configuration files (*.cfg)|*.cfg|All files (*.*)|*.*'
    Options = [ofHideReadOnly, ofEnableSizing]
  end
  object odXLSStyle: TOpenDialog
    DefaultExt = 'xst'
    Filter = 'Excel style file (*.xst)|*.xst|All files (*.*)|*.*'
    Options = [ofHideReadOnly, ofEnableSizing]
  end
  object sdXLSStyle: TSaveDialog
    DefaultExt = 'xst'
    Filter = 'Excel style file (*.xst)|*.xst|All files (*.*)|*.*'
    Options = [ofOverwritePrompt, ofHideReadOnly, ofEnableSizing]
  end
  object opdHTMLBackground: TOpenPictureDialog
    Filter = 'All (*.gif;*.jpg;*.jpeg;*.bmp)|*.gif;*.jpg;*.jpeg;*.bmp;|CompuServe GIF Image (*.gif)|*.gif|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp'
    Options = [ofHideReadOnly, ofEnableSizing]
  end
  object ColorDialog: TColorDialog
    CustomColors.Strings = (
      'ColorA=CE6B00'
      'ColorB=EC7A00')
    Options = [cdAnyColor]
  end
  object FontDialog: TFontDialog
  end
  object XLSExp: TQExport4XLS
  end
  object RTFExp: TQExport4RTF
  end
  object HTMLExp: TQExport4HTML
  end
  object XMLExp: TQExport4XML
    Options.Version = '1.0'
  end
  object DBFExp: TQExport4DBF
    ExportTimeAsStr = False
    NullValue = 'null'
  end
  object PDFExp: TQExport4PDF
  end
  object ASCIIExp: TQExport4ASCII
  end
  object LaTeXExp: TQExport4LaTeX
    Options.DocumentParams = 'a4paper'
    Options.CodePage = 1251
    Options.Languages = 'english'
  end
  object SQLExp: TQExport4SQL
    NullValue = 'null'
    IBDialect = 3
  end
  object ClipExp: TQExport4Clipboard
    Separator = ','
    ClipboardViewer = 'Clipbrd.exe'
  end
  object ODSExp: TQExport4ODS
  end
  object ODTExp: TQExport4ODT
  end
  object XlsxExp: TQExport4Xlsx
  end
  object DocxExp: TQExport4Docx
  end
  object odODSStyle: TOpenDialog
    DefaultExt = 'dst'
    Filter = 'ODS style file (*.dst)|*.dst|All files (*.*)|*.*'
    Options = [ofHideReadOnly, ofEnableSizing]
  end
  object sdODSStyle: TSaveDialog
    DefaultExt = 'dst'
    Filter = 'ODS style file (*.dst)|*.dst|All files (*.*)|*.*'
    Options = [ofOverwritePrompt, ofHideReadOnly, ofEnableSizing]
  end
  object odODTStyle: TOpenDialog
    DefaultExt = 'dtt'
    Filter = 'ODT style file (*.dtt)|*.dtt|All files (*.*)|*.*'
    Options = [ofHideReadOnly, ofEnableSizing]
  end
  object sdODTStyle: TSaveDialog
    DefaultExt = 'dtt'
    Filter = 'ODT style file (*.dtt)|*.dtt|All files (*.*)|*.*'
    Options = [ofOverwritePrompt, ofHideReadOnly, ofEnableSizing]
  end
  object ilXLSStyles: TImageList
  end
end
