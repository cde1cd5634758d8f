#pragma once
// Puts the stream exporters and their option classes in the class registry, so that forms may hold
// them; later calls do nothing (see RegisterPlatformClasses).
void RegisterExportClasses();
