object Frm_TongJi: TFrm_TongJi
  Left = 0
  Top = 0
  BorderStyle = bsDialog
  Caption = 'statistics'
  ClientHeight = 229
  ClientWidth = 360
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Position = poMainFormCenter
  PixelsPerInch = 96
  object RzEdit9: TRzEdit
    Left = 12
    Top = 8
    Width = 100
    Height = 21
    Text = 'unit'
    Color = clBtnFace
    Ctl3D = False
    ParentCtl3D = False
    ReadOnly = True
    TabOrder = 9
  end
  object RzEdit1: TRzEdit
    Left = 116
    Top = 8
    Width = 140
    Height = 21
    Text = ''
    Ctl3D = False
    ParentCtl3D = False
    ReadOnly = True
    TabOrder = 0
  end
  object RzEdit10: TRzEdit
    Left = 12
    Top = 30
    Width = 100
    Height = 21
    Text = 'up limit'
    Color = clBtnFace
    Ctl3D = False
    ParentCtl3D = False
    ReadOnly = True
    TabOrder = 10
  end
  object RzEdit2: TRzEdit
    Left = 116
    Top = 30
    Width = 140
    Height = 21
    Text = ''
    Ctl3D = False
    ParentCtl3D = False
    ReadOnly = True
    TabOrder = 1
  end
  object RzEdit11: TRzEdit
    Left = 12
    Top = 52
    Width = 100
    Height = 21
    Text = 'low limit'
    Color = clBtnFace
    Ctl3D = False
    ParentCtl3D = False
    ReadOnly = True
    TabOrder = 11
  end
  object RzEdit3: TRzEdit
    Left = 116
    Top = 52
    Width = 140
    Height = 21
    Text = ''
    Ctl3D = False
    ParentCtl3D = False
    ReadOnly = True
    TabOrder = 2
  end
  object RzEdit12: TRzEdit
    Left = 12
    Top = 74
    Width = 100
    Height = 21
    Text = 'max.'
    Color = clBtnFace
    Ctl3D = False
    ParentCtl3D = False
    ReadOnly = True
    TabOrder = 12
  end
  object RzEdit4: TRzEdit
    Left = 116
    Top = 74
    Width = 140
    Height = 21
    Text = ''
    Ctl3D = False
    ParentCtl3D = False
    ReadOnly = True
    TabOrder = 3
  end
  object RzEdit13: TRzEdit
    Left = 12
    Top = 96
    Width = 100
    Height = 21
    Text = 'min.'
    Color = clBtnFace
    Ctl3D = False
    ParentCtl3D = False
    ReadOnly = True
    TabOrder = 13
  end
  object RzEdit5: TRzEdit
    Left = 116
    Top = 96
    Width = 140
    Height = 21
    Text = ''
    Ctl3D = False
    ParentCtl3D = False
    ReadOnly = True
    TabOrder = 4
  end
  object RzEdit14: TRzEdit
    Left = 12
    Top = 118
    Width = 100
    Height = 21
    Text = 'average'
    Color = clBtnFace
    Ctl3D = False
    ParentCtl3D = False
    ReadOnly = True
    TabOrder = 14
  end
  object RzEdit6: TRzEdit
    Left = 116
    Top = 118
    Width = 140
    Height = 21
    Text = ''
    Ctl3D = False
    ParentCtl3D = False
    ReadOnly = True
    TabOrder = 5
  end
  object RzEdit15: TRzEdit
    Left = 12
    Top = 140
    Width = 100
    Height = 21
    Text = 'counter'
    Color = clBtnFace
    Ctl3D = False
    ParentCtl3D = False
    ReadOnly = True
    TabOrder = 15
  end
  object RzEdit17: TRzEdit
    Left = 116
    Top = 140
    Width = 140
    Height = 21
    Text = ''
    Ctl3D = False
    ParentCtl3D = False
    ReadOnly = True
    TabOrder = 6
  end
  object RzEdit16: TRzEdit
    Left = 12
    Top = 162
    Width = 100
    Height = 21
    Text = '> up limit'
    Color = clBtnFace
    Ctl3D = False
    ParentCtl3D = False
    ReadOnly = True
    TabOrder = 16
  end
  object RzEdit7: TRzEdit
    Left = 116
    Top = 162
    Width = 140
    Height = 21
    Text = ''
    Ctl3D = False
    ParentCtl3D = False
    ReadOnly = True
    TabOrder = 7
  end
  object RzEdit18: TRzEdit
    Left = 12
    Top = 184
    Width = 100
    Height = 21
    Text = '< low limit'
    Color = clBtnFace
    Ctl3D = False
    ParentCtl3D = False
    ReadOnly = True
    TabOrder = 17
  end
  object RzEdit8: TRzEdit
    Left = 116
    Top = 184
    Width = 140
    Height = 21
    Text = ''
    Ctl3D = False
    ParentCtl3D = False
    ReadOnly = True
    TabOrder = 8
  end
  object RzBitBtn1: TRzBitBtn
    Left = 268
    Top = 190
    Width = 80
    Height = 28
    Cancel = True
    Caption = '关  闭'
    TabOrder = 18
    OnClick = RzBitBtn1Click
  end
end
