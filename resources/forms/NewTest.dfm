object Frm_New: TFrm_New
  Left = 0
  Top = 0
  BorderStyle = bsDialog
  Caption = 'new test'
  ClientHeight = 148
  ClientWidth = 390
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Style = []
  Position = poMainFormCenter
  PixelsPerInch = 96
  object Edit4: TRzEdit
    Left = 12
    Top = 12
    Width = 90
    Height = 21
    Text = 'test name'
    Color = clBtnFace
    Ctl3D = False
    ParentCtl3D = False
    ReadOnly = True
    TabOrder = 3
  end
  object 名称框: TEdit
    Left = 108
    Top = 12
    Width = 270
    Height = 21
    Text = ''
    Ctl3D = False
    Font.Charset = GB2312_CHARSET
    Font.Color = clWindowText
    Font.Height = -14
    Font.Name = '宋体'
    Font.Style = []
    ParentCtl3D = False
    ParentFont = False
    TabOrder = 0
  end
  object Edit5: TRzEdit
    Left = 12
    Top = 44
    Width = 90
    Height = 21
    Text = 'test number'
    Color = clBtnFace
    Ctl3D = False
    ParentCtl3D = False
    ReadOnly = True
    TabOrder = 4
  end
  object 批次框: TEdit
    Left = 108
    Top = 44
    Width = 270
    Height = 21
    Text = ''
    Ctl3D = False
    Font.Charset = GB2312_CHARSET
    Font.Color = clWindowText
    Font.Height = -14
    Font.Name = '宋体'
    Font.Style = []
    ParentCtl3D = False
    ParentFont = False
    TabOrder = 1
  end
  object Edit6: TRzEdit
    Left = 12
    Top = 76
    Width = 90
    Height = 21
    Text = 'describe'
    Color = clBtnFace
    Ctl3D = False
    ParentCtl3D = False
    ReadOnly = True
    TabOrder = 5
  end
  object 描述框: TEdit
    Left = 108
    Top = 76
    Width = 270
    Height = 21
    Text = ''
    Ctl3D = False
    Font.Charset = GB2312_CHARSET
    Font.Color = clWindowText
    Font.Height = -14
    Font.Name = '宋体'
    Font.Style = []
    ParentCtl3D = False
    ParentFont = False
    TabOrder = 2
  end
  object RzBitBtn1: TRzBitBtn
    Left = 108
    Top = 112
    Width = 90
    Height = 28
    Caption = 'OK'
    TabOrder = 6
    OnClick = RzBitBtn1Click
  end
  object RzBitBtn2: TRzBitBtn
    Left = 288
    Top = 112
    Width = 90
    Height = 28
    Cancel = True
    Caption = 'cancel'
    TabOrder = 7
    OnClick = RzBitBtn2Click
  end
end
