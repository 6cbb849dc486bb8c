unit [#Name];
// [$*Topic@ID]: [$*Topic.p]
