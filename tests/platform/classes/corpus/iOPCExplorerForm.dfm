object iOPCExplorerForm: TiOPCExplorerForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu]
  Caption = 'Rorove OPC Explorer'
  Constraints.MinHeight = 300
  Constraints.MinWidth = 250
  FormStyle = fsStayOnTop
  Height = 319
  Position = poScreenCenter
  Width = 256
  object TreeView: TTreeView
    Left = 0
    Top = 0
    Width = 248
    Height = 300
    Align = alClient
    Images = ImageList
    ReadOnly = True
    SortType = stText
    StateImages = ImageList
    TabOrder = 0
  end
  object ImageList: TImageList
    Left = 8
    Top = 8
  end
end
